#pragma once

#include <QByteArray>
#include <QString>
#include <cstring>

// JSON text laid out byte for byte as QJsonDocument's Indented form, written straight into a
// buffer: the 復習 record is written at every round's end, and building a QJsonDocument of it
// cost more than the rest of the round.
class IndentedJson {
public:
    // Room for `expectedBytes` from the start.
    explicit IndentedJson(qsizetype expectedBytes = 0);

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // Starts a member of the open object; its value follows. Keys come in sorted order, as a
    // QJsonObject keeps them.
    void Key(const char* key);
    void String(const QString& text);
    void Integer(qint64 n);
    void Number(double d);
    // A member and its value at once.
    void Member(const char* key, const QString& text) { Key(key); String(text); }
    void Member(const char* key, int n) { Key(key); Integer(n); }
    void Member(const char* key, double d) { Key(key); Number(d); }

    // A value as LastValue gave it, from a writer at the same depth.
    void Value(const QByteArray& text);
    qsizetype Size() const { return used_; }
    // The value written since Size() was `from`, without the separator before it.
    QByteArray LastValue(qsizetype from) const;

    // What was written; the writer is done with then.
    QByteArray Bytes();

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void Put(const char* text, qsizetype length) {
        if (used_ + length > out_.size()) MakeRoom(length);
        std::memcpy(data_ + used_, text, size_t(length));
        used_ += length;
    }
    void Put(char c) { Put(&c, 1); }
    void Put(const char* text) { Put(text, qsizetype(std::strlen(text))); }
    void MakeRoom(qsizetype length);
    void PutString(const QString& text);
    void PutEscape(char16_t u);
    void PutUtf8(char32_t c);
    void Indent();

    // Written through a pointer into room made ahead: QByteArray's appends each check for
    // sharing and aliasing, and the record is thousands of them.
    QByteArray out_;
    char* data_ = nullptr;  // out_'s, unshared
    qsizetype used_ = 0;
    int depth_ = 0;
    bool first_ = true;     // nothing written yet in the open object or array
    bool afterKey_ = false;  // a value completes the member just begun
};
