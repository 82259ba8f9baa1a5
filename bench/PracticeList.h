#pragma once

#include <QByteArray>
#include <QStringList>

// A player's "追加問題.txt" of `count` made-up four-character idioms, each of characters taken
// from the built-in idioms (so all in code page 932) and none of them a built-in idiom, with a
// meaning and a hiragana reading; UTF-8, always the same for the same count.
QByteArray PracticeList(int count);

// The idioms of that list, in its order.
QStringList PracticeIdioms(int count);
