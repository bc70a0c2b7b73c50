#pragma once

namespace moon {

class Storage;

/// Puts the shipped books' pictures and sounds where downloads of them would lie, once for each
/// version of the app. A file that cannot be copied is skipped: it is downloaded when it is needed.
void copyShippedContent(Storage& storage);

}  // namespace moon
