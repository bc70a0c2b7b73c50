/*
 * Collects the texts of the menu by walking layer 3 of the interface depth first.
 */
#include "menu_driver.h"

#include "core/ui/interface_kit.h"

namespace moon::test {
namespace {

void collectTexts(const Node& node, std::vector<std::string>& texts) {
    // A hidden node ends the walk for everything beneath it.
    if (!node.shown()) return;
    if (const auto text = node.as<Text>()) texts.push_back(text.text());
    for (const Node& child : node.as<Group>().children()) collectTexts(child, texts);
}

}  // namespace

std::vector<std::string> menuTexts(const TestApp& app) {
    std::vector<std::string> texts;
    collectTexts(app.m().zr_interface.layer(3), texts);
    return texts;
}

}  // namespace moon::test
