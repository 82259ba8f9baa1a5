#pragma once

#include <QByteArray>
#include <QString>

// JSON text laid out byte for byte as QJsonDocument's Indented form, written straight into a
// buffer: the 復習 record is written at every round's end, and building a QJsonDocument of it
// cost more than the rest of the round.
class IndentedJson {
public:
    explicit IndentedJson(QByteArray& out) : out_(out) {}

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

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();

    QByteArray& out_;
    int depth_ = 0;
    bool first_ = true;     // nothing written yet in the open object or array
    bool afterKey_ = false;  // a value completes the member just begun
};

// `text` as a JSON string, quotes included, escaped as QJsonDocument escapes it.
void AppendJsonString(QByteArray& out, const QString& text);
