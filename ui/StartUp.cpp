#include "StartUp.h"

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/BuiltinProblems.h"
#include "../core/ChosenBank.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../store/SaveBlockLayout.h"
#include "../core/GameFileNames.h"
#include "../core/HeldBoxes.h"
#include "../store/PlayerFolderLock.h"
#include "../store/ReviewFile.h"
#include "../store/SavedGame.h"
#include "../store/Settings.h"
#include "../store/UnreadableFiles.h"
#include "../store/WriteTogether.h"
#include "MainWindowDesign.h"

namespace {

constexpr int kDefaultHighScore = 260;

void LayOutMainWindow(GameState& g) {
    g.Background.Left = 0;
    g.Background.Top = 0;
    g.Background.Width = kClientWidth;
    g.Background.Height = kClientHeight;
    g.ReadingTemplate.Height = 50;
    g.ReadingTemplate.Width = 130;
    g.ReadingTemplate.Left = 5;
    g.PitPicture.Left = g.ReadingTemplate.Left + g.ReadingTemplate.Width + 50;
    g.PitPicture.Height = kPitShownHeight;
    g.PitPicture.Width = kPitShownWidth;
    g.PitPicture.Top = kClientHeight - g.PitPicture.Height - 10;
    g.PitFrame.Left = g.PitPicture.Left - 10;
    g.PitFrame.Top = g.PitPicture.Top;
    g.MeaningTemplate.Height = 50;
    g.MeaningTemplate.Width = 365;
    g.MeaningTemplate.Left = g.PitPicture.Left + g.PitPicture.Width + 10;
    g.ComboLabel.Left = g.PitFrame.Left - g.ComboLabel.Width;
    g.MessageLabel.Left = g.PitPicture.Left + 150;
}

// A label made at start-up as a copy of a designed template.
LabelView CopyOfTemplate(const LabelView& t) {
    LabelView v;
    v.Height = t.Height;
    v.Width = t.Width;
    v.Color = t.Color;
    v.Font = t.Font;
    v.Left = t.Left;
    v.AutoSize = false;
    v.WordWrap = true;
    return v;
}

void CreateSlotsAndPit(GameState& g) {
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            PictureView& image = g.BallImage[s][k];
            image = PictureView{};
            image.AutoSize = true;
            image.Transparent = true;
            LabelView& label = g.BallLabel[s][k];
            label = LabelView{};
            label.AutoSize = true;
            label.Transparent = true;
            label.Font = g.BallLabelTemplate.Font;
            // The slot loop also lays out pit row s; row 9 stays untouched.
            g.Board[s][k] = PitCell{kCell * k, (8 - s) * kCell, QString(), -1, -1};
        }
        g.MeaningLabel[s] = CopyOfTemplate(g.MeaningTemplate);
        g.ReadingLabel[s] = CopyOfTemplate(g.ReadingTemplate);
        g.ReadingLabel[s].Align = Alignment::Right;
        // Right of the meaning, where nothing else is drawn, so that it shows at both levels.
        LabelView& sign = g.ReviewSign[s];
        sign = LabelView{};
        sign.Caption = QStringLiteral("復習");
        sign.Left = g.MeaningTemplate.Left + g.MeaningTemplate.Width + 6;
        sign.Width = 48;
        sign.Height = 24;
        sign.AutoSize = false;
        sign.Color = Colors::Yellow;
        sign.Font = g.MeaningTemplate.Font;
        sign.Font.SetSize(14);
        sign.Font.Style = FontStyle::Bold;
        sign.Font.Color = Colors::Navy;
    }
}

void ReadBestScores(GameState& g) {
    if (const auto bytes = ReadAtStartUp(g, kRecordFile, RecordDat::Size)) {
        std::copy(bytes->begin(), bytes->end(), g.SaveBlock.begin());
        g.HighScore[0] = ReadInt32(g.SaveBlock, RecordDat::HighScoreBeginner);
    } else {
        g.HighScore[0] = kDefaultHighScore;
    }
    if (const auto bytes = ReadAtStartUp(g, kRecord3File, Record3Dat::Size)) {
        std::copy(bytes->begin(), bytes->end(), g.SaveBlock3.begin());
        g.HighScore[1] = ReadInt32(g.SaveBlock3, Record3Dat::HighScoreAdvanced);
    } else {
        g.HighScore[1] = kDefaultHighScore;
    }
    // Read again on resuming; tried now so that the player hears at once.
    ReadAtStartUp(g, kRecord2File, kSavedUsedTailSize);
    ReadAtStartUp(g, kSavedGameExtrasFile, kMaxIniFileBytes);
    // A saved problem without its letters is damage: told with the files that cannot be read,
    // and no resume offered.
    if (const auto added = ReadAtStartUp(g, kAddedInPlayFile, kMaxIniFileBytes))
        if (const auto damage = DamageInSavedProblems(g, *added))
            g.UnreadableFiles.push_back({kAddedInPlayFile, GameFilePath(g, kAddedInPlayFile), *damage});
}

void LoadBuiltinProblems(GameState& g) {
    for (int n = 0; n < kBuiltinProblemCount; ++n) {
        g.BuiltinIdiom[n] = QString::fromUtf8(kBuiltinProblems[n].Idiom);
        g.BuiltinReading[n] = QString::fromUtf8(kBuiltinProblems[n].Reading);
        g.BuiltinMeaning[n] = QString::fromUtf8(kBuiltinProblems[n].Meaning);
    }
}

}  // namespace

void CreateMainWindow(GameState& g, Desktop& desktop) {
    ApplyMainWindowDesign(g);
    SetUpGame(g, desktop);
}

void SetUpGame(GameState& g, Desktop& desktop) {
    SetUpForFirstFrame(g, desktop);
    if (!g.AnotherCopyRunning) SetUpAfterFirstFrame(g, desktop);
}

void SetUpForFirstFrame(GameState& g, Desktop& desktop) {
    g.BaseDir = desktop.ExecutableFolder();
    while (g.BaseDir.endsWith(QLatin1Char('/')) && g.BaseDir.size() > 1) g.BaseDir.chop(1);
    g.BaseDir += QLatin1Char('/');
    g.Files = &desktop.Files();
    g.Folders = FindGameFolders(*g.Files, Surroundings{g.BaseDir, [&](const char* name) { return desktop.EnvironmentVariable(name); },
                                                       desktop.AccountHomeFolder()});
    // Before any file of the player's is read: a second copy ends here, touching nothing, and
    // what a crash interrupted is finished or undone before it could be read half done.
    if (!LockPlayerFolders(g)) {
        g.AnotherCopyRunning = true;
        ShowMessageBox(g, desktop, kAnotherCopyRunningMessage);
        return;
    }
    g.KeepAtRoundEnd = [](GameState& state, Desktop& d) { KeepReview(state, d); };
    // The desktop outlives the state; a copy of the state made elsewhere must point its clock at
    // a desktop of its own.
    g.Due.Clock = [&desktop] { return desktop.Now(); };
    RecoverInterruptedSave(g);

    LayOutMainWindow(g);
    g.RoundSeconds = {0, 600, 900, 900};
    g.RoundTarget = {{{60, 100, 100}, {60, 100, 100}}};
    g.SoundOn = true;
    CreateSlotsAndPit(g);
    ReadBestScores(g);
    ApplyStoredSettings(g, desktop);
    TellUnreadableFiles(g);
}

void SetUpAfterFirstFrame(GameState& g, Desktop& desktop) {
    LoadReview(g, desktop.Now());
    LoadAddedProblems(g);
    LoadBuiltinProblems(g);
    ApplyProblemRange(g);
    g.Random.Seed(desktop.ClockSeed());
}
