/*
 * Feeds short pieces of C++ to findStringLiterals and compares the text, line and callee of what
 * it finds.
 */
#include "literals/string_literals.h"

#include <gtest/gtest.h>

namespace moon {

// Googletest finds this through the type of its argument, which would not work from inside the
// unnamed namespace below.
void PrintTo(const StringLiteral& literal, std::ostream* out) {
    *out << literal.line << ": " << literal.callee << '(' << literal.text << ')';
}

namespace {

TEST(StringLiterals, AreReadAsTheCompilerReadsThem) {
    const struct {
        std::string_view source;
        std::vector<StringLiteral> literals;
    } cases[] = {
        {R"(m.Rus("Да") + f(x, "нет") + ("!"))", {{"Да", 1, "Rus"}, {"нет", 1}, {"!", 1}}},
        {"\nRus(\n\"раз \" // \"не это\"\n u8\"два\" /* \"и не это\" */ R\"(три)\");\n\"x\"",
         {{"раз дватри", 3, "Rus"}, {"x", 5}}},
        {R"("\"a\\\n\t\x41\101\u0416\U0001F319")", {{"\"a\\\n\tAAЖ🌙", 1}}},
        {"R\"lua(f(\"x\")\"\n\\n)lua\", \"next\"", {{"f(\"x\")\"\n\\n", 1}, {"next", 2}}},
        {R"(c == '"' || c == '\'' || n > 20'000 ? "http://a/*b" : "")", {{"http://a/*b", 1}, {"", 1}}},
        {"\"never closed\n; \"cut\\", {{"never closed", 1}, {"cut", 2}}},
        {"/*/ \"still a comment\"", {}},
    };
    for (const auto& [source, literals] : cases) EXPECT_EQ(findStringLiterals(source), literals) << source;
}

}  // namespace
}  // namespace moon
