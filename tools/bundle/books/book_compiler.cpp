/*
 * Resolves the names in a parsed book to numbers and links, and builds the JSON of its pages for
 * one language per call. The constructor numbers the pages first, so a choice can lead to a page
 * further on. pages() then works down from page to answer to field, and texts and field values
 * pass through expand(), which calls idOf() and linkTo(). linkTo() also notes the file in
 * pictures_ or sounds_, so those are complete only after pages() and coverLink() have run. Code
 * after a fail() relies on its not returning.
 */
#include "bundle/books/book_compiler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include "bundle/content_links.h"

namespace moon::bundle {

namespace fs = std::filesystem;

namespace {

constexpr char kParagraphBreak[] = "\n\n";

/// The app ignores a field that it does not know, so a misspelt one would pass unnoticed.
bool isAnswerField(const QString& name) {
    // Split once, on the first call. The adjacent literals join into one string, so each line but
    // the last must end in a space or two names would run together.
    static const QStringList fields =
        QString(
            "addToHistory allow answerIcon answerImage backstepCount bgAnswerImage bg_color blackout "
            "calculate comment forget go_to initSounds input_var instant isBack launchtimer left_answer "
            "lua_do lua_if lua_text merge middle_answer need need_ever need_sometimes no_max "
            "no_transition onCurrent recommend_save reset_timer right_answer room run shadow_color "
            "super_calculate text_color timer update url var_add var_concat var_div var_equal var_less "
            "var_max var_min var_more var_mult var_need var_no_more var_not var_pointer_get "
            "var_pointer_put var_random var_random_from var_random_from_weight var_set var_set_from "
            "var_show var_showtime var_str_copy var_str_set var_sub widget widget_show")
            .split(' ');
    return fields.contains(name);
}

// Copies the text between matches and puts replacement(match) in place of each match. Matches come
// from the original text, so a replacement is not searched again by the same pattern.
template <typename Replacement>
QString replaceEach(const QString& text, const QRegularExpression& pattern, Replacement replacement) {
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        result += text.mid(copied, match.capturedStart() - copied) + replacement(match);
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

// Compares only the number of paragraphs: three Russian and two English ones fail at the third
// Russian line. The longer list cannot be empty, so back() is valid.
void checkTranslated(const SourceText& text) {
    if (text.russian.size() > text.english.size()) text.russian.back().fail("a paragraph has no English");
    if (text.english.size() > text.russian.size()) text.english.back().fail("a paragraph has no Russian");
}

}  // namespace

BookCompiler::BookCompiler(const BookSource& book, fs::path soundRecipes)
    : book_(book), soundRecipes_(std::move(soundRecipes)) {
    int id = 0;
    for (const SourcePage& page : book.pages) {
        if (pageIds_.contains(page.start.rest)) page.start.fail("a second page named " + page.start.rest);
        // Ids start at 1 and follow the order of the source, so inserting a page renumbers those
        // after it. Both languages share them.
        pageIds_[page.start.rest] = ++id;
    }
}

QJsonArray BookCompiler::pages(Language language) {
    QJsonArray pages;
    for (const SourcePage& page : book_.pages) {
        const int id = pageIds_[page.start.rest];
        const QString text = compile(page.text, language);
        if (text.isEmpty() || page.answers.empty()) page.start.fail("a page needs a text and an answer");
        QJsonArray answers;
        for (const SourceAnswer& answer : page.answers) answers.append(compile(answer, id, language));
        pages.append(QJsonObject{{"id", id}, {"text", text}, {"answers", answers}});
    }
    return pages;
}

QString BookCompiler::coverLink() {
    return book_.cover.rest.isEmpty() ? QString() : linkTo(book_.cover.rest, book_.cover);
}

QJsonObject BookCompiler::compile(const SourceAnswer& answer, int pageId, Language language) {
    QJsonObject record;
    for (const SourceLine& field : answer.fields) {
        // Assigning to a key that exists would silently replace the earlier value.
        if (record.contains(field.keyword)) field.fail(field.keyword + " is given twice");
        record[field.keyword] = fieldValue(field, language);
    }
    const bool isChoice = !answer.target.isEmpty();
    const QString caption = compile(answer.caption, language);
    if (isChoice && caption.isEmpty()) answer.start.fail("the choice has no caption");
    // An answer without a target carries the id of its own page. Neither "id" nor "text" is an
    // accepted field, so no field is overwritten here.
    record["id"] = isChoice ? idOf(answer.target, answer.start) : pageId;
    // The app appends a merged caption to the page text with nothing in between.
    record["text"] = record.contains("merge") && !caption.isEmpty() ? kParagraphBreak + caption : caption;
    return record;
}

QString BookCompiler::compile(const SourceText& text, Language language) {
    if (book_.translated) checkTranslated(text);
    QStringList paragraphs;
    for (const SourceLine& line : language == Language::Russian ? text.russian : text.english) {
        // A backslash followed by n in the source becomes a real line break within the paragraph.
        paragraphs += expand(line, language).replace("\\n", "\n");
    }
    return paragraphs.join(kParagraphBreak);
}

// Turns the words after a field's name into JSON: "5" becomes the number 5, and a string needs its
// quotes in the source. Names are expanded first, so a link or page id can stand inside the value.
QJsonValue BookCompiler::fieldValue(const SourceLine& field, Language language) {
    if (!isAnswerField(field.keyword)) field.fail("unknown answer field " + field.keyword);
    const QString value = expand(field, language);
    // Scripts stay raw text. This comes before the empty check, so an empty script is an empty
    // string and not true.
    if (field.keyword.startsWith("lua_")) return value;
    // A field given by name alone is a switch that is on.
    if (value.isEmpty()) return true;

    // Qt parses no JSON text that is a bare number or string.
    const QJsonArray wrapped = QJsonDocument::fromJson('[' + value.toUtf8() + ']').array();
    // Broken JSON leaves the array empty and "1, 2" gives two elements, so both fail here.
    if (wrapped.size() != 1) field.fail("the value of " + field.keyword + " is not JSON");
    return wrapped.first();
}

QString BookCompiler::expand(const SourceLine& line, Language language) {
    static const QRegularExpression bothLanguages(R"(\{\{([^|{}]*)\|([^|{}]*)\}\})");
    static const QRegularExpression page(R"(@([a-z][a-z0-9-]*))");
    static const QRegularExpression file(R"(~([\w-]+\.\w+))");
    static const QRegularExpression cyrillic(R"(\p{Cyrillic})");
    using Match = QRegularExpressionMatch;

    // The language is chosen first, so that an alternative may itself hold an "@page" or "~file".
    QString text = replaceEach(line.rest, bothLanguages, [&](const Match& match) {
        return match.captured(language == Language::Russian ? 1 : 2);
    });
    // Checked after the choice, when the Russian half of a pair is gone. It covers field values
    // and scripts as well as texts.
    if (language == Language::English && text.contains(cyrillic)) line.fail("Russian is left untranslated");
    text = replaceEach(text, page,
                       [&](const Match& match) { return QString::number(idOf(match.captured(1), line)); });
    return replaceEach(text, file, [&](const Match& match) { return linkTo(match.captured(1), line); });
}

int BookCompiler::idOf(const QString& page, const SourceLine& line) const {
    // Looking up an absent name would give 0, which is no page's id.
    if (!pageIds_.contains(page)) line.fail("no page is named " + page);
    return pageIds_[page];
}

// Takes a bare file name, without the "~", and fails unless its source exists. The same file may
// be linked repeatedly, as the set and the map keep one entry for each link.
QString BookCompiler::linkTo(const QString& file, const SourceLine& line) {
    const fs::path name = file.toStdString();
    std::string link;
    if (name.extension() == ".wav") {
        // "bell.wav" is looked up as "bell.txt" in the recipe folder.
        const fs::path recipe = (soundRecipes_ / name).replace_extension(".txt");
        if (!fs::exists(recipe)) line.fail("no recipe makes the sound " + file);
        link = *sounds_.insert(soundLink(recipe)).first;
    } else {
        // A PNG drops its extension and other pictures keep theirs: "sea.png" is drawn by
        // "sea.svg", but "sea.jpg" by "sea.jpg.svg".
        fs::path svg = book_.folder / "pictures" / (name.extension() == ".png" ? name.stem() : name);
        svg += ".svg";
        if (!fs::exists(svg)) line.fail("no SVG draws the picture " + file);
        link = pictureLink(book_.id(), svg);
        pictures_[link] = svg;
    }
    return QString::fromStdString(link);
}

}  // namespace moon::bundle
