/*
 * Works out how a page is dressed: the background and page pictures named by page 1, and the
 * pictures whose conditions hold on the page itself and on the pages it includes. When page 1 is
 * asked for, its calculations first set the look variables, and the pictures are collected
 * afterwards, so conditions and autorun values are read with that look in place. Testing
 * conditions may run lua_if scripts, so a call can change variables on other pages too.
 */
#include "engine/customisation.h"

#include <algorithm>

#include "core/ui/paint_values.h"
#include "engine/conditions.h"
#include "engine/variables.h"

namespace moon {
namespace {

// A system variable that belongs to the look, and the field whose assignments may set it. With
// mustBeImage, a value that is not an image link is ignored and the earlier value stays.
struct LookSetting {
    Field setBy;
    sysvar::Name name;
    bool mustBeImage = false;
};

constexpr LookSetting kLookSettings[] = {
    {field::var_str_set, sysvar::background, true},     {field::var_str_set, sysvar::theme, true},
    {field::var_str_set, sysvar::transition},           {field::var_set, sysvar::invert_text_color},
    {field::var_set, sysvar::blockNightMode},           {field::var_set, sysvar::fullscreen},
    {field::var_set, sysvar::fullscreen_on_first_page},
};

void applyLook(const Answer& answer, Variables& variables) {
    for (const LookSetting& setting : kLookSettings) {
        const Table list = answer.list(setting.setBy);
        int position = 0;
        for (const Value& entry : list) {
            // Counts from 1, as the table does, so that position + 1 is the value that follows the
            // name.
            ++position;
            if (globalName(entry.view()) != setting.name) continue;
            const Value next = list.get(position + 1);
            // The search goes on after a match, so of several assignments to one setting the last
            // accepted one stays.
            if (!setting.mustBeImage || isImageLink(next.view())) variables.setGlobal(setting.name, next);
        }
    }
}

// An absent or empty field leaves the earlier link alone, so the last answer with a link decides.
void takeLink(const Answer& answer, Field field, std::optional<std::string>& link) {
    auto text = answer.get(field).asText();
    if (text && !text->empty()) link = std::move(text);
}

// Gathers pictures in the order they are met, without removing repeats.
class ImageCollector {
public:
    ImageCollector(const Pages& pages, const Variables& variables, const Conditions& conditions)
        : pages_(pages), variables_(variables), conditions_(conditions) {}

    // Callable on a temporary only, because the result is moved out of the collector.
    std::vector<PageImage> collect(const Page& page) && {
        if (!page.answerList()) return {};
        for (const Answer& answer : page.answers()) {
            const auto url = answer.imageUrl();
            if (url && conditions_.checkAllConditions(answer)) images_.push_back({*url, answer.text()});
            // Pages named by run are looked at one level deep: a run field on an included page is
            // not followed, so pages that name one another cannot cause a loop.
            if (answer.has(field::run) && conditions_.checkAllConditions(answer)) {
                include(answer.first(field::run));
            }
        }
        // The pages named by the autorun variables come after the page's own pictures, first from
        // the global values and then from the book's variables.
        include(variables_.global(sysvar::autorun));
        include(variables_.global(sysvar::autorun_after));
        include(variables_.vars().get(sysvar::autorun));
        include(variables_.vars().get(sysvar::autorun_after));
        return std::move(images_);
    }

private:
    /// The edition filter is not tested on an included page.
    void include(const Value& pageOrName) {
        // A value that does not come out as a whole number falls back to page 0.
        const Page page = pages_.page(variables_.operand(pageOrName).asInt().value_or(0));
        for (const Answer& answer : page.answers()) {
            const auto url = answer.imageUrl();
            if (url && conditions_.calculateNeedForAnswer(answer) &&
                conditions_.calculateNeedVarForAnswer(answer)) {
                images_.push_back({*url, answer.text()});
            }
        }
    }

    const Pages& pages_;
    const Variables& variables_;
    const Conditions& conditions_;
    std::vector<PageImage> images_;
};

}  // namespace

Customisation getCustomisationOfOpenedBook(PageId pageId, const Pages& pages, Variables& variables,
                                           const Conditions& conditions) {
    Customisation customs;
    const Page first = pages.page(kFirstPage);
    // Without answers on page 1 the result is empty for whichever page was asked for, and its
    // pictures are not collected.
    if (!first.answerList()) return customs;

    for (const Answer& answer : first.answers()) {
        if (answer.has(field::system)) {
            takeLink(answer, field::bgImg, customs.bgImg);
            takeLink(answer, field::pageImg, customs.pageImg);
        }
        // Calculations whose conditions fail leave the look as it was.
        if (pageId == kFirstPage && answer.isCalculation() && conditions.checkAllConditions(answer)) {
            applyLook(answer, variables);
        }
    }
    customs.showImage = ImageCollector(pages, variables, conditions).collect(pages.page(pageId));
    return customs;
}

}  // namespace moon
