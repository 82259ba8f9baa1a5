/*
 * Turns the list of skipped problem groups into one message and shows it. TellLeftOutProblems
 * builds the text, empties the list and then opens the box.
 */
#include "LeftOutProblemsNotice.h"

#include <algorithm>

#include "../core/GameState.h"
#include "../core/HeldBoxes.h"

namespace {

// A longer list would not fit the box; the player fixes these first and sees the rest next time.
constexpr qsizetype kListed = 5;

QString Why(const SkippedGroup& group) {
    switch (group.Reason) {
        case SkipReason::Unreadable: return QStringLiteral("読み取れない文字があります");
        case SkipReason::NotInCp932: return QStringLiteral("Shift_JIS にない文字「%1」があります").arg(group.Character);
        case SkipReason::NotFourCharacters: return QStringLiteral("四字熟語が4文字ではありません");
        case SkipReason::NoMeaning: return QStringLiteral("意味が書かれていません");
        case SkipReason::NoReading: return QStringLiteral("読みが書かれていません");
        case SkipReason::CutBySizeLimit: return QStringLiteral("ファイルが大きすぎるため、この行から先は読み込めません");
    }
    // The switch has no default, so a compiler can warn when a new reason has no case.
    return {};
}

}  // namespace

QString LeftOutProblemsMessage(const QList<SkippedGroup>& skipped) {
    QString text = QStringLiteral("追加問題.txt の以下の問題は読み込めなかったため、出題しません。");
    // first() must not be asked for more than the list holds, hence the min: 3 groups list all 3,
    // while 8 list 5 and leave 3 for the count below.
    for (const SkippedGroup& group : skipped.first(std::min(kListed, skipped.size())))
        text += QStringLiteral("\r%1行目：%2").arg(group.Line).arg(Why(group));
    if (skipped.size() > kListed) text += QStringLiteral("\rほか%1件").arg(skipped.size() - kListed);
    return text + QStringLiteral("\r直した問題は、次にゲームを起動したときから出題されます。");
}

void TellLeftOutProblems(GameState& g, Desktop& desktop) {
    if (g.AddedSkipped.isEmpty()) return;
    const QString text = LeftOutProblemsMessage(g.AddedSkipped);
    // Emptied only after the text is built from it, and before the box opens, so a second call
    // returns at once.
    g.AddedSkipped.clear();
    ShowMessageBox(g, desktop, text);
}
