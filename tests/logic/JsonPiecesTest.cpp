// The record's own JSON reader: pieces found by their brackets, each parsed as JSON says.
#include <gtest/gtest.h>

#include "store/JsonPieces.h"

namespace {

TEST(JsonPieces, TextsAndNumbersReadAsJsonWritesThem) {
    const struct {
        const char* json;
        const char16_t* text;  // nullptr: a number
        double number;
    } cases[] = {
        {R"("plain")", u"plain", 0},
        {R"("")", u"", 0},
        {R"("\"\\\/\b\f\n\r\t")", u"\"\\/\b\f\n\r\t", 0},
        {R"("\u00e9\u4E00")", u"é一", 0},
        {R"("\ud83c\udc04")", u"🀄", 0},
        {"\"\xe4\xb8\x80\xe6\x9c\x9f\"", u"一期", 0},
        {"\"\xf0\x9f\x80\x84x\"", u"🀄x", 0},
        {"0", nullptr, 0},
        {"-0.5", nullptr, -0.5},
        {"36499.999999999993", nullptr, 36499.999999999993},
        {"1e3", nullptr, 1000},
        {"2.5E-1", nullptr, 0.25},
        {"1000000000", nullptr, 1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonPiece piece = ParsePiece(QByteArrayView(c.json));
        ASSERT_EQ(piece.Result, JsonPiece::Outcome::Parsed);
        if (c.text) {
            ASSERT_TRUE(piece.Value.Is(JsonItem::Kind::Text));
            EXPECT_EQ(piece.Value.Text, QString::fromUtf16(c.text));
        } else {
            ASSERT_TRUE(piece.Value.Is(JsonItem::Kind::Number));
            // Compared exactly, with no tolerance: 36499.999999999993 is the double just below
            // 36500, so a reader that loses the last bit fails here.
            EXPECT_EQ(piece.Value.Number, c.number);
        }
    }
}

// NotUtf8 is kept for input whose structure is sound but whose text has bad bytes, in a key as
// well as in a value. 1e999 is well formed but too large for a double, and counts as NotJson.
TEST(JsonPieces, WhatIsNotJsonIsRefusedAndBadBytesAreToldApart) {
    const struct {
        const char* json;
        JsonPiece::Outcome outcome;
    } cases[] = {
        {"01", JsonPiece::Outcome::NotJson},
        {"1.", JsonPiece::Outcome::NotJson},
        {".5", JsonPiece::Outcome::NotJson},
        {"+1", JsonPiece::Outcome::NotJson},
        {"1e", JsonPiece::Outcome::NotJson},
        {"1e999", JsonPiece::Outcome::NotJson},
        {"NaN", JsonPiece::Outcome::NotJson},
        {"tru", JsonPiece::Outcome::NotJson},
        {"\"open", JsonPiece::Outcome::NotJson},
        {R"("\x")", JsonPiece::Outcome::NotJson},
        {R"("\u12g4")", JsonPiece::Outcome::NotJson},
        {"\"a\tb\"", JsonPiece::Outcome::NotJson},
        {"[1,]", JsonPiece::Outcome::NotJson},
        {"[1 2]", JsonPiece::Outcome::NotJson},
        {R"({"a" 1})", JsonPiece::Outcome::NotJson},
        {R"({"a": 1,})", JsonPiece::Outcome::NotJson},
        {R"({a: 1})", JsonPiece::Outcome::NotJson},
        {"[1] 2", JsonPiece::Outcome::NotJson},
        {"[\"\xff\" 2]", JsonPiece::Outcome::NotJson},  // not JSON as well: that wins
        {"\"\xff\"", JsonPiece::Outcome::NotUtf8},
        {"{\"k\xc3\": 1}", JsonPiece::Outcome::NotUtf8},
        {R"( {"a": [true, false, null, {"b": []}], "c": "d"} )", JsonPiece::Outcome::Parsed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ParsePiece(QByteArrayView(c.json)).Result, c.outcome);
    }
}

// Members found by their keys, escaped or not, the last of two; an array's elements in order.
TEST(JsonPieces, MembersAndElementsAreFoundInTheirOrder) {
    const QByteArray object = R"({"idiom": "a", "mea\u006eing": "m", "hits": 1, "hits": 2, "history": ["x", "y"]})";
    const JsonPiece piece = ParsePiece(object);
    ASSERT_EQ(piece.Result, JsonPiece::Outcome::Parsed);
    EXPECT_EQ(piece.Value.Member(QLatin1StringView("idiom")).Text, QStringLiteral("a"));
    EXPECT_EQ(piece.Value.Member(QLatin1StringView("meaning")).Text, QStringLiteral("m"));
    // "hits" occurs twice, with 1 and then 2, and the later value wins.
    EXPECT_EQ(piece.Value.Member(QLatin1StringView("hits")).Number, 2);
    // A key that is absent gives an item of kind Missing, which callers can test like any other
    // kind.
    EXPECT_TRUE(piece.Value.Member(QLatin1StringView("misses")).Is(JsonItem::Kind::Missing));
    const JsonItem& history = piece.Value.Member(QLatin1StringView("history"));
    ASSERT_EQ(history.Items.size(), 2u);
    EXPECT_EQ(history.Items[1].Text, QStringLiteral("y"));

    QList<QByteArray> elements;
    // Brackets and escaped quotes inside a text must not end an element. Each element arrives as
    // its raw bytes, without the blanks around it but with those inside, as in "[1, [2]]".
    EXPECT_TRUE(EachElement(QByteArrayView(R"( [ {"a": "]"}, "\"]", [1, [2]], 3 ] )"), [&](QByteArrayView e) {
        elements << e.toByteArray();
        return true;
    }));
    EXPECT_EQ(elements, (QList<QByteArray>{R"({"a": "]"})", R"("\"]")", "[1, [2]]", "3"}));
    QList<QByteArray> keys;
    // Keys arrive raw too, still in their quotes, so a caller has to parse a key before comparing
    // it with a name. The "}" inside a text does not close the object.
    EXPECT_TRUE(EachMember(QByteArrayView(R"({"b": {"c": 1}, "a": "}"})"), [&](QByteArrayView key, QByteArrayView value) {
        keys << key.toByteArray() + "=" + value.toByteArray();
        return true;
    }));
    EXPECT_EQ(keys, (QList<QByteArray>{R"("b"={"c": 1})", R"("a"="}")"}));
    // The callback accepts everything, so false can only come from the structure. In the last one
    // the quote opens a text that swallows the closing bracket.
    for (const char* broken : {"[1, 2", "[{]}", "[1,, 2]", "[1] x", "[1 2]", "[\"]"})
        EXPECT_FALSE(EachElement(QByteArrayView(broken), [](QByteArrayView) { return true; })) << broken;
    // "[]" is good JSON but not an object, so EachMember refuses it along with the malformed ones.
    for (const char* broken : {"{\"a\" 1}", "{\"a\": }", "{\"a\": 1", "{1: 2}", "[]"})
        EXPECT_FALSE(EachMember(QByteArrayView(broken), [](QByteArrayView, QByteArrayView) { return true; })) << broken;
}

}  // namespace
