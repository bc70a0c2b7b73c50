#pragma once

#include "bundle/step.h"

namespace moon::bundle {

/// Compiles every folder of content/books into the vault, lists the books in vault/best.json, paints
/// their pictures into super_vault and names those and their sounds in vault/contentList.
/// The first book of each shelf is recommended in vault/promo.json.
/// A book that does not ship goes, in the vault's form, to stand-in-books beside the bundle.
void buildBooks(const Folders& folders);

}  // namespace moon::bundle
