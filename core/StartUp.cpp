/*
 * Brings the game state from nothing to ready for play: the base folder, window layout, round
 * tables, slots and pit, then the stored scores, settings and problems, and last the random seed.
 * The order matters, as slot labels copy templates the layout has already sized, and the score
 * files are looked for under the base folder.
 */
#include "StartUp.h"

#include "../store/SaveBlockLayout.h"
#include "../store/SaveFileNames.h"
#include "../store/Settings.h"
#include "../store/WriteTogether.h"
#include "../ui/MainWindowDesign.h"
#include "AddedProblems.h"
#include "BaseDirFiles.h"
#include "BuiltinProblems.h"
#include "Desktop.h"
#include "GameState.h"

namespace {

constexpr int kDefaultHighScore = 260;

void LayOutMainWindow(GameState& g) {
    g.ImgHaikei.Left = 0;
    g.ImgHaikei.Top = 0;
    g.ImgHaikei.Width = kClientWidth;
    g.ImgHaikei.Height = kClientHeight;
    g.LblYomi0.Height = 50;
    g.LblYomi0.Width = 130;
    g.LblYomi0.Left = 5;
    // The columns follow from one another: 5 + 130 + 50 puts this at 185, the left edge of Img2 at
    // 175 and LblImi0 at 185 + 200 + 10 = 395.
    g.Img1.Left = g.LblYomi0.Left + g.LblYomi0.Width + 50;
    g.Img1.Height = 450;
    g.Img1.Width = 200;
    g.Img1.Top = kClientHeight - g.Img1.Height - 10;
    g.Img2.Left = g.Img1.Left - 10;
    g.Img2.Top = g.Img1.Top;
    g.LblImi0.Height = 50;
    g.LblImi0.Width = 365;
    g.LblImi0.Left = g.Img1.Left + g.Img1.Width + 10;
    // The label's right edge meets the left edge of Img2, so its width must be set before this.
    g.LblRenzokuSeikaiCount.Left = g.Img2.Left - g.LblRenzokuSeikaiCount.Width;
    g.LblMessage.Left = g.Img1.Left + 150;
}

// A label made at start-up as a copy of a designed template.
LabelView CopyOfTemplate(const LabelView& t) {
    // Caption, Top and Visible are not copied: they keep the defaults of LabelView until the slot
    // is filled.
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
            // Taken from the designed label, so the design must be applied before the slots are
            // made.
            label.Font = g.Lbl1.Font;
            // The slot loop also lays out pit row s; row 9 stays untouched.
            g.Board[s][k] = TMap{kCell * k, (8 - s) * kCell, QString(), -1, -1};
        }
        g.MeaningLabel[s] = CopyOfTemplate(g.LblImi0);
        g.ReadingLabel[s] = CopyOfTemplate(g.LblYomi0);
        g.ReadingLabel[s].Align = Alignment::Right;
    }
}

void ReadBestScores(GameState& g) {
    // Without bytes the save block is left as it was and only the score gets the default. With
    // them, the block must be at least as long as what was read, as the copy does not check.
    if (const auto bytes = ReadFileBytes(g.BaseDir, kRecordFile, RecordDat::Size)) {
        std::copy(bytes->begin(), bytes->end(), g.SaveBlock.begin());
        g.HighScore[0] = ReadInt32(g.SaveBlock, RecordDat::HighScoreBeginner);
    } else {
        g.HighScore[0] = kDefaultHighScore;
    }
    if (const auto bytes = ReadFileBytes(g.BaseDir, kRecord3File, Record3Dat::Size)) {
        std::copy(bytes->begin(), bytes->end(), g.SaveBlock3.begin());
        g.HighScore[1] = ReadInt32(g.SaveBlock3, Record3Dat::HighScoreAdvanced);
    } else {
        g.HighScore[1] = kDefaultHighScore;
    }
}

void LoadBuiltinProblems(GameState& g) {
    for (int n = 0; n < kBuiltinProblemCount; ++n) {
        // The index here is the problem number by which TextsOfSlot looks up a built-in idiom.
        g.BuiltinIdiom[n] = QString::fromUtf8(kBuiltinProblems[n].Idiom);
        g.BuiltinReading[n] = QString::fromUtf8(kBuiltinProblems[n].Reading);
        g.BuiltinMeaning[n] = QString::fromUtf8(kBuiltinProblems[n].Meaning);
    }
}

}  // namespace

void CreateMainWindow(GameState& g, Desktop& desktop) {
    // Must come first: FormCreate reads sizes and fonts that it does not set itself.
    ApplyMainWindowDesign(g);
    FormCreate(g, desktop);
}

void FormCreate(GameState& g, Desktop& desktop) {
    // Trailing slashes go before one is added, so "/opt/game" and "/opt/game//" both become
    // "/opt/game/", and file names can be appended directly.
    g.BaseDir = desktop.ExecutableFolder();
    while (g.BaseDir.endsWith(QLatin1Char('/')) && g.BaseDir.size() > 1) g.BaseDir.chop(1);
    g.BaseDir += QLatin1Char('/');

    LayOutMainWindow(g);
    // Seconds are indexed by the round itself, so entry 0 is a filler, while targets are indexed
    // by round - 1: round 2 has 900 seconds and a target of 100.
    g.RoundSeconds = {0, 600, 900, 900};
    g.RoundTarget = {{{60, 100, 100}, {60, 100, 100}}};
    g.SoundOn = true;
    CreateSlotsAndPit(g);
    // Ahead of the reads below, so that they find the files as recovery leaves them.
    RecoverInterruptedSave(g);
    ReadBestScores(g);
    ApplyStoredSettings(g, desktop);
    LoadAddedProblems(g);
    LoadBuiltinProblems(g);
    // The engine starts from the fixed seed 0, so a draw made before this would be the same at
    // every start.
    g.Random.Seed(desktop.ClockSeed());
}
