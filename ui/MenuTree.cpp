#include "MenuTree.h"

namespace {

constexpr MenuItemState kEnabled{true, false};
constexpr MenuItemState kChecked{true, true};
// The three menus of the bar open only when the title screen ends.
constexpr MenuItemState kDisabled{false, false};
// The level items always show the current level; the sound item whether effects play.
constexpr bool kCheckable = true;

std::array<MenuEntry, kMenuEntryCount> MakeMenuTree() {
    using G = GameState;
    return {{
        {"G1", QStringLiteral("ゲーム(&G)"), 0, &G::G1, kDisabled},
        {"HighLevel", QStringLiteral("上級(&H)"), 1, &G::HighLevel, kEnabled, kCheckable},
        {"LowLevel", QStringLiteral("初級(&L)"), 1, &G::LowLevel, kChecked, kCheckable},
        {"N3", QStringLiteral("-"), 1, nullptr, {}},
        {"Save1", QStringLiteral("保存(&S)"), 1, &G::Save1, kEnabled},
        {"N1", QStringLiteral("-"), 1, nullptr, {}},
        {"Exit1", QStringLiteral("終了(&E)"), 1, &G::Exit1, kEnabled},
        {"S1", QStringLiteral("設定(&S)"), 0, &G::S1, kDisabled},
        {"A1", QStringLiteral("問題の追加(&A)"), 1, &G::A1, kEnabled},
        {"F1", QStringLiteral("書体の変更(&F)"), 1, &G::F1, kEnabled},
        {"S2", QStringLiteral("サウンドを鳴らす(&S)"), 1, &G::S2, kChecked, kCheckable},
        {"Help1", QStringLiteral("ヘルプ(&H)"), 0, &G::Help1, kDisabled},
        {"Help2", QStringLiteral("ヘルプ(&H)"), 1, &G::Help2, kEnabled},
        {"N2", QStringLiteral("-"), 1, nullptr, {}},
        {"About1", QStringLiteral("バージョン情報(&V)"), 1, &G::About1, kEnabled},
    }};
}

}  // namespace

const std::array<MenuEntry, kMenuEntryCount>& MenuTree() {
    static const auto tree = MakeMenuTree();
    return tree;
}

void ApplyMenuDesign(GameState& g) {
    for (const MenuEntry& e : MenuTree())
        if (e.Item) g.*e.Item = e.Design;
}
