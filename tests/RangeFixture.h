#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "GameFixture.h"
#include "TestFiles.h"
#include "play/Dealing.h"

// The player's list of two problems, laid with a chosen 出題範囲 (0–3) in the settings.
inline const QStringList kPlayersList{"花鳥風月", "自然の美しい景色", "かちょうふうげつ", "猪突猛進", "向こう見ずに突き進むこと", "ちょとつもうしん"};

inline void LayRangeAndList(FakeDesktop& d, int range) {
    d.MakeDataFolder();
    d.WriteFile(QStringLiteral("data\\Settei.ini"), "[Problems]\r\nRange=" + QByteArray::number(range) + "\r\n");
    d.WriteFile(QStringLiteral("追加問題.txt"), WindowsText(QStringList(15, QStringLiteral("h")) + kPlayersList));
}

// A new game under the range laid, dealt into rows 1 to 7 until a dictionary idiom (beyond the
// built-in problems and the player's two) is in play: its slot, or −1 after seven deals without.
inline int StartWithADictionaryIdiomInPlay(Game& t) {
    t.Press(Key::Enter);
    t.g.Random.Seed(3);
    for (int row = 1; row < 8; ++row) {
        EXPECT_TRUE(DealProblemIntoRow(t.g, row));
        if (t.g.SlotProblem[t.g.DealtSlot] >= kBuiltinCount + 2) return t.g.DealtSlot;
    }
    return -1;
}
