#include "MenuTree.h"

namespace {

constexpr MenuItemState kEnabled{true, false};
constexpr MenuItemState kChecked{true, true};
// The three menus of the bar open only when the title screen ends.
constexpr MenuItemState kDisabled{false, false};
// The level items always show the current level; the sound item whether effects play; the
// dealing item whether due idioms are dealt first.
constexpr bool kCheckable = true;

std::array<MenuEntry, kMenuEntryCount> MakeMenuTree() {
    using G = GameState;
    return {{
        {"GameMenu", QStringLiteral("ゲーム(&G)"), 0, &G::GameMenu, kDisabled},
        {"AdvancedItem", QStringLiteral("上級(&H)"), 1, &G::AdvancedItem, kEnabled, kCheckable},
        {"BeginnerItem", QStringLiteral("初級(&L)"), 1, &G::BeginnerItem, kChecked, kCheckable},
        {"Separator3", QStringLiteral("-"), 1, nullptr, {}},
        {"SaveItem", QStringLiteral("保存(&S)"), 1, &G::SaveItem, kEnabled},
        {"ReviewItem", QStringLiteral("復習(&R)..."), 1, &G::ReviewItem, kEnabled},
        {"Separator1", QStringLiteral("-"), 1, nullptr, {}},
        {"ExitItem", QStringLiteral("終了(&E)"), 1, &G::ExitItem, kEnabled},
        {"SettingsMenu", QStringLiteral("設定(&S)"), 0, &G::SettingsMenu, kDisabled},
        {"AddProblemsItem", QStringLiteral("問題の追加(&A)"), 1, &G::AddProblemsItem, kEnabled},
        {"TypefaceItem", QStringLiteral("書体の変更(&F)"), 1, &G::TypefaceItem, kEnabled},
        {"SoundItem", QStringLiteral("サウンドを鳴らす(&S)"), 1, &G::SoundItem, kChecked, kCheckable},
        {"DealWeakItem", QStringLiteral("苦手な熟語を多めに出す(&W)"), 1, &G::DealWeakItem, kEnabled, kCheckable},
        {"Separator4", QStringLiteral("-"), 1, nullptr, {}},
        // A heading, never chosen: the four below are one choice, and a change waits for a new game.
        {"RangeHeading", QStringLiteral("出題範囲（次の新しいゲームから）"), 1, &G::RangeHeading, kDisabled},
        {"RangeBasicItem", QStringLiteral("基本の170語(&1)"), 1, &G::RangeBasicItem, kChecked, kCheckable},
        {"RangeElementaryItem", QStringLiteral("小学校で習う漢字まで(&2)"), 1, &G::RangeElementaryItem, kEnabled, kCheckable},
        {"RangeJuniorHighItem", QStringLiteral("中学校で習う漢字まで(&3)"), 1, &G::RangeJuniorHighItem, kEnabled, kCheckable},
        {"RangeAllItem", QStringLiteral("すべての熟語(&4)"), 1, &G::RangeAllItem, kEnabled, kCheckable},
        {"HelpMenu", QStringLiteral("ヘルプ(&H)"), 0, &G::HelpMenu, kDisabled},
        {"HelpTextItem", QStringLiteral("ヘルプ(&H)"), 1, &G::HelpTextItem, kEnabled},
        {"Separator2", QStringLiteral("-"), 1, nullptr, {}},
        {"AboutItem", QStringLiteral("バージョン情報(&V)"), 1, &G::AboutItem, kEnabled},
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
