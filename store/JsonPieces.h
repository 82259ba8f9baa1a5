#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

// A JSON text taken apart one piece at a time, so that a large array never stands as one document
// in memory and bytes that are not UTF-8 inside one piece can cost only that piece. The pieces'
// bounds are found first (brackets in pairs, strings closed, commas and colons in their places);
// each piece is then parsed, and checked, by itself.

// Calls `each` with the key (as written, quotes included) and the value of every member of the
// object `text` holds, in their order; false when `text` is not an object, or as soon as `each`
// returns false.
bool EachMember(QByteArrayView text, const std::function<bool(QByteArrayView key, QByteArrayView value)>& each);
// The same over the elements of an array.
bool EachElement(QByteArrayView text, const std::function<bool(QByteArrayView element)>& each);

// A JSON value parsed, as plain as the record needs it.
struct JsonItem {
    enum class Kind { Missing, Null, Boolean, Number, Text, List, Members };
    Kind Type = Kind::Missing;  // Missing: a member not there
    bool Truth = false;
    double Number = 0;
    QString Text;                 // a string, or a member's key
    std::vector<JsonItem> Items;  // an array's elements, an object's members (each with its key)
    // A member's key as written between its quotes, in the bytes parsed (which must outlive it),
    // and decoded only when it holds an escape: the record's keys are compared, never kept.
    QByteArrayView RawName;
    QString EscapedName;

    bool Is(Kind kind) const { return Type == kind; }
    // The member called `key` (the last, should there be two); Missing when there is none or this
    // is not an object.
    const JsonItem& Member(QLatin1StringView key) const;
};

// One piece parsed: NotUtf8 when it is JSON but for bytes in a string that are not UTF-8.
struct JsonPiece {
    enum class Outcome { Parsed, NotUtf8, NotJson };
    Outcome Result = Outcome::NotJson;
    JsonItem Value;
};
// The items point into `piece`: keep its bytes while they are used.
JsonPiece ParsePiece(QByteArrayView piece);
