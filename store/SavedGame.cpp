/*
 * Turns the running game into save files and back. Saving copies the live state into the images
 * SaveBlock, SavedUsedTail and SaveBlock3, then writes them with the added problems' texts and the
 * extras as one set. Resuming goes the other way: ReadImages restores plain values, RestoreSlot
 * rebuilds texts and ball pictures, and ResumeGameFrom places everything before it starts the
 * timers. SaveBlock and SaveBlock3 must already hold the saved bytes when resuming starts, since
 * only the other three files are read here.
 */
#include "SavedGame.h"

#include "../core/AddedProblems.h"
#include "../core/BaseDirFiles.h"
#include "../core/ChosenBank.h"
#include "../core/ClockCaption.h"
#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../core/PitCells.h"
#include "../core/RoundTables.h"
#include "../core/SlotLabels.h"
#include "../core/SlotTexts.h"
#include "IniFile.h"
#include "ReviewFile.h"
#include "SaveBlockLayout.h"
#include "SavedGameExtras.h"
#include "../core/GameFileNames.h"
#include "WriteTogether.h"

namespace {

const QString kIdiomKey = QStringLiteral("Jukugo");
const QString kMeaningKey = QStringLiteral("Imi");
const QString kReadingKey = QStringLiteral("Yomi");

// Sections go by slot, not by the problem's number, so a save stays readable after the problem
// file changes. Slot 3 is TuikaMondai3.
QString AddedSection(int slot) { return QStringLiteral("TuikaMondai%1").arg(slot); }

QByteArray Bytes(const auto& block) { return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())); }

// Overwrites the images in place; bytes that no field covers, such as 461 to 463 after the
// BallInFlight flag, keep what they held. ReadImages must read each field from the same offset.
void FillSaveBlocks(GameState& g) {
    auto& b = g.SaveBlock;
    for (int i = 0; i < 150; ++i) b[RecordDat::BuiltinUsed + i] = g.BuiltinUsed[i];
    // The record image has room for 150 flags, so the rest go into SavedUsedTail, which SaveGame
    // writes to a file of its own.
    for (int i = 0; i < kSavedUsedTailSize; ++i) g.SavedUsedTail[i] = g.BuiltinUsed[150 + i];
    WriteInt32(b, RecordDat::BuiltinUsedCount, g.BuiltinUsedCount);
    WriteInt32(b, RecordDat::FallingSlot, g.FallingSlot);
    WriteInt32(b, RecordDat::FallingChar, g.FallingChar);
    WriteInt32(b, RecordDat::FallingCol, g.FallingCol);
    WriteInt32(b, RecordDat::FallingRow, g.FallingRow);
    for (int r = 0; r < kPitRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            WriteInt32(b, RecordDat::BoardSlot + 16 * r + 4 * c, g.Board[r][c].Slot);
            WriteInt32(b, RecordDat::BoardCharIndex + 16 * r + 4 * c, g.Board[r][c].CharIndex);
        }
    }
    b[RecordDat::BallInFlight] = g.BallInFlight;
    WriteInt32(b, RecordDat::DealtSlot, g.DealtSlot);
    for (int s = 0; s < kSlots; ++s) WriteInt32(b, RecordDat::SlotRow + 4 * s, g.SlotRow[s]);
    WriteInt32(b, RecordDat::NextDealRow, g.NextDealRow);
    WriteInt32(b, RecordDat::OlderBallsLeft, g.OlderBallsLeft);
    WriteInt32(b, RecordDat::BallsLeft, g.BallsLeft);
    WriteInt32(b, RecordDat::RoundScore, g.RoundScore);
    WriteInt32(b, RecordDat::TotalScore, g.TotalScore);
    WriteInt32(b, RecordDat::TotalAtRoundStart, g.TotalAtRoundStart);
    WriteInt32(b, RecordDat::Combo, g.Combo);
    WriteInt32(b, RecordDat::ComboRow, g.ComboRow);
    WriteInt32(b, RecordDat::ElapsedSeconds, g.ElapsedSeconds);
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kChars; ++k) WriteInt32(b, RecordDat::BallColor + 16 * s + 4 * k, g.BallColor[s][k]);
    WriteInt32(b, RecordDat::Round, g.Round);
    b[RecordDat::GameOverShown] = g.GameOverShown;
    b[RecordDat::RoundCleared] = g.RoundCleared;
    WriteInt32(b, RecordDat::HighScoreBeginner, g.HighScore[0]);
    for (int s = 0; s < kSlots; ++s) WriteInt32(b, RecordDat::SlotProblem + 4 * s, g.SlotProblem[s]);
    WriteInt32(g.SaveBlock3, Record3Dat::Level, g.Level);
    WriteInt32(g.SaveBlock3, Record3Dat::HighScoreAdvanced, g.HighScore[1]);
    g.SaveBlock3[Record3Dat::AutoDrop] = g.AutoDrop;
}

// The added problems in play. When the problem file has changed since the game was resumed,
// its entry may be gone or another idiom: the slot's own texts are written then.
IniFile AddedProblemsInPlay(const GameState& g) {
    IniFile ini;
    for (int n = 0; n < kSlots; ++n) {
        if (g.SlotProblem[n] < kBuiltinCount) continue;
        const ProblemTexts texts = TextsOfSlot(g, n);
        ini.WriteString(AddedSection(n), kIdiomKey, texts.Idiom);
        ini.WriteString(AddedSection(n), kMeaningKey, texts.Meaning);
        ini.WriteString(AddedSection(n), kReadingKey, texts.Reading);
    }
    return ini;
}

bool AnyAddedProblemInPlay(const GameState& g) {
    for (int p : g.SlotProblem)
        if (p >= kBuiltinCount) return true;
    return false;
}

// The slot's texts from the bank, or for an added problem from the file saved with the game;
// its balls lettered and coloured (a colour out of range leaves a ball's picture as it is).
void RestoreSlot(GameState& g, int s, const IniFile& added) {
    // The number must not be negative, as it indexes the bank below; ResumeGameFrom checks that
    // first. A number of kBuiltinCount or more indexes nothing here, because the texts come from
    // the slot's own section.
    const int p = g.SlotProblem[s];
    QString idiom, meaning, reading;
    if (p < kBuiltinCount) {
        idiom = g.BuiltinIdiom[p];
        meaning = g.BuiltinMeaning[p];
        reading = g.BuiltinReading[p];
    } else {
        // A missing key gives the default text, while a key that is present but empty gives an
        // empty one; longer texts are cut to the limit.
        idiom = added.ReadString(AddedSection(s), kIdiomKey, QStringLiteral("もじふる")).left(kMaxProblemTextLength);
        meaning = added.ReadString(AddedSection(s), kMeaningKey, QStringLiteral("このゲーム")).left(kMaxProblemTextLength);
        reading = added.ReadString(AddedSection(s), kReadingKey, QStringLiteral("もじふる")).left(kMaxProblemTextLength);
        for (int i = 0; i < g.AddedCount; ++i) {
            // Matched by text, because the entry's place in the problem file may have changed
            // since the save. The loop runs on after a match, so entries with the same idiom are
            // each marked.
            if (g.AddedIdiom[i] != idiom) continue;
            g.AddedUsed[i] = true;
            ++g.AddedUsedCount;
        }
    }
    g.SlotIdiom[s] = idiom;
    // The space at the end also keeps an empty meaning from looking like a label that was emptied
    // in play, which ResumeGameFrom skips.
    g.MeaningLabel[s].Caption = meaning + QLatin1Char(' ');
    g.ReadingLabel[s].Caption = reading + QLatin1Char(' ');
    for (int k = 0; k < kChars; ++k) {
        g.BallLabel[s][k].Caption = idiom.mid(k, 1) + QLatin1Char(' ');
        PaintBall(g, s, k, g.BallColor[s][k]);
    }
}

void ShowBall(GameState& g, BallRef ball, int left, int top) {
    PlaceBall(g, ball, left, top);
    g.BallImage[ball.Slot][ball.Char].Visible = true;
    g.BallLabel[ball.Slot][ball.Char].Visible = true;
}

// Counters and rows read from a damaged file can be anything; far beyond what play can
// make they would overflow the arithmetic done on them, so they are held to ±1,000,000.
qint32 Sane(qint32 v) { return std::clamp(v, -1000000, 1000000); }

// Fills the live state from the images. The high scores are left alone, and slot, character,
// colour and problem numbers come back unclamped, so code that uses them as indexes must check
// their range.
void ReadImages(GameState& g, const std::optional<QByteArray>& tail) {
    const auto& b = g.SaveBlock;
    for (int i = 0; i < 150; ++i) g.BuiltinUsed[i] = b[RecordDat::BuiltinUsed + i] != 0;
    if (tail) {
        // A file shorter than the tail fills only the first flags, and a longer one is cut, so
        // neither side is overrun.
        for (int i = 0; i < std::min<qsizetype>(tail->size(), kSavedUsedTailSize); ++i) g.SavedUsedTail[i] = tail->at(i) != 0;
        for (int i = 0; i < kSavedUsedTailSize; ++i) g.BuiltinUsed[150 + i] = g.SavedUsedTail[i];
    } else {
        for (int i = 0; i < kSavedUsedTailSize; ++i) g.BuiltinUsed[150 + i] = false;
    }
    const int level = ReadInt32(g.SaveBlock3, Record3Dat::Level);
    // A level out of range addresses no tables: the current one stays.
    if (level == 0 || level == 1) {
        g.Level = level;
        g.BeginnerItem.Checked = level == 0;
        g.AdvancedItem.Checked = level == 1;
    }
    g.AutoDrop = g.SaveBlock3[Record3Dat::AutoDrop] != 0;
    g.BuiltinUsedCount = Sane(ReadInt32(b, RecordDat::BuiltinUsedCount));
    g.FallingSlot = ReadInt32(b, RecordDat::FallingSlot);
    g.FallingChar = ReadInt32(b, RecordDat::FallingChar);
    g.FallingCol = Sane(ReadInt32(b, RecordDat::FallingCol));
    g.FallingRow = Sane(ReadInt32(b, RecordDat::FallingRow));
    const BallRef falling{g.FallingSlot, g.FallingChar};
    // A pair that names no ball becomes the empty reference, so later code can test FallingImage
    // alone.
    g.FallingImage = g.FallingLabel = falling.IsNone() ? BallRef{} : falling;
    for (int r = 0; r < kPitRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            g.Board[r][c].Slot = ReadInt32(b, RecordDat::BoardSlot + 16 * r + 4 * c);
            g.Board[r][c].CharIndex = ReadInt32(b, RecordDat::BoardCharIndex + 16 * r + 4 * c);
        }
    }
    g.BallInFlight = b[RecordDat::BallInFlight] != 0;
    g.DealtSlot = ReadInt32(b, RecordDat::DealtSlot);
    for (int s = 0; s < kSlots; ++s) g.SlotRow[s] = Sane(ReadInt32(b, RecordDat::SlotRow + 4 * s));
    g.NextDealRow = Sane(ReadInt32(b, RecordDat::NextDealRow));
    g.OlderBallsLeft = Sane(ReadInt32(b, RecordDat::OlderBallsLeft));
    g.BallsLeft = Sane(ReadInt32(b, RecordDat::BallsLeft));
    g.RoundScore = Sane(ReadInt32(b, RecordDat::RoundScore));
    g.TotalScore = Sane(ReadInt32(b, RecordDat::TotalScore));
    g.TotalAtRoundStart = Sane(ReadInt32(b, RecordDat::TotalAtRoundStart));
    g.Combo = Sane(ReadInt32(b, RecordDat::Combo));
    g.ComboRow = Sane(ReadInt32(b, RecordDat::ComboRow));
    g.ElapsedSeconds = Sane(ReadInt32(b, RecordDat::ElapsedSeconds));
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kChars; ++k) g.BallColor[s][k] = ReadInt32(b, RecordDat::BallColor + 16 * s + 4 * k);
    g.Round = Sane(ReadInt32(b, RecordDat::Round));
    g.GameOverShown = b[RecordDat::GameOverShown] != 0;
    g.RoundCleared = b[RecordDat::RoundCleared] != 0;
    for (int s = 0; s < kSlots; ++s) g.SlotProblem[s] = ReadInt32(b, RecordDat::SlotProblem + 4 * s);
}

void ShowScoreDisplay(GameState& g) {
    // With no time left the caption stays as it was, so a zero or negative time is not shown here.
    // A limit of 300 with 120 elapsed passes 180 to ClockCaption.
    if (RoundLimitSeconds(g) > g.ElapsedSeconds)
        g.ClockLabel.Caption = ClockCaption(RoundLimitSeconds(g) - g.ElapsedSeconds);
    g.ClockLabel.Visible = true;
    g.RoundLabel.Caption = QStringLiteral("Round%1 ").arg(g.Round);
    g.RoundLabel.Visible = true;
    g.LevelLabel.Caption = g.Level == 0 ? QStringLiteral("初級") : QStringLiteral("上級");
    g.LevelLabel.Visible = true;
    g.BestScoreLabel.Caption = QStringLiteral("最高記録:%1 ").arg(HighScoreOfLevel(g));
    g.BestScoreLabel.Visible = true;
    g.TotalLabel.Caption = QString::number(g.TotalScore) + QLatin1Char(' ');
    g.TotalLabel.Visible = g.Round >= 2;
    g.RoundScoreLabel.Caption = QStringLiteral("%1/%2 ").arg(g.RoundScore).arg(RoundTargetBalls(g));
    g.RoundScoreLabel.Visible = true;
}

}  // namespace

bool SaveGame(GameState& g, Desktop& desktop) {
    FillSaveBlocks(g);
    // The same bytes go to the file and into the extras' fingerprint, so the two match when the
    // game is resumed.
    const QByteArray record = Bytes(g.SaveBlock);
    // The added-problem file holds exactly the added problems in play at this save.
    const std::optional<QByteArray> added =
        AnyAddedProblemInPlay(g) ? std::optional(AddedProblemsInPlay(g).ToBytes()) : std::nullopt;
    if (!WriteTogether(g, desktop, {{kRecordFile, record},
                                    {kRecord2File, Bytes(g.SavedUsedTail)},
                                    {kRecord3File, Bytes(g.SaveBlock3)},
                                    {kAddedInPlayFile, added},
                                    {kSavedGameExtrasFile, SavedGameExtrasBytes(g, record)}}))
        return false;
    // Comes after the game's own files are written, and its result is not used: a review record
    // that fails to write does not make the save a failure.
    KeepReview(g, desktop);
    ShowMessageBox(g, desktop, QStringLiteral("保存しました。"));
    return true;
}

void ResumeGame(GameState& g, Desktop& desktop) {
    ResumeGameFrom(g, desktop,
                   SavedFiles{ReadGameFile(g, kRecord2File, kSavedUsedTailSize),
                              ReadGameFile(g, kAddedInPlayFile, kMaxIniFileBytes),
                              ReadGameFile(g, kSavedGameExtrasFile, kMaxIniFileBytes)});
}

void ResumeGameFrom(GameState& g, Desktop& desktop, const SavedFiles& files) {
    // First, since everything below works on the values it restores. It leaves SaveBlock itself
    // unchanged, so the extras are checked against the bytes that were loaded.
    ReadImages(g, files.Record2);
    const std::optional<SavedGameExtras> extras =
        files.Extras ? SavedGameExtrasOf(*files.Extras, Bytes(g.SaveBlock)) : std::nullopt;
    // Dealt on from the range it was dealt from, whatever has been chosen since, until a new game;
    // before the slots are restored, so that the added problems in play count as dealt in it.
    if (extras && extras->Range != g.RangeInPlay) ApplyProblemRange(g, extras->Range);
    const IniFile added = IniFile::FromBytes(files.AddedInPlay.value_or(QByteArray()));
    for (int s = 0; s < kSlots; ++s)
        if (g.SlotProblem[s] >= 0) RestoreSlot(g, s, added);
    // A slot whose row was swept away had its labels emptied in play; so they stay.
    for (int s = 0; s < kSlots; ++s) {
        if (g.SlotProblem[s] < 0 || g.SlotRow[s] >= 0) continue;
        // Has to follow RestoreSlot, which would fill the labels again.
        ClearMeaning(g, s);
    }

    for (int r = 0; r < kPitRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            PitCell& cell = g.Board[r][c];
            if (cell.Slot < 0 || cell.CharIndex < 0) continue;
            const BallRef ball = BallIn(g, r, c);
            if (ball.IsNone()) continue;
            // Letters are not in the images, so each is taken again from the slot's idiom. This
            // precedes the RowFull test below, as a cell without a letter reads as free.
            cell.Char = g.SlotIdiom[ball.Slot].mid(ball.Char, 1);
            ShowBall(g, ball, PitLeft(g) + cell.X, PitTop(g) + cell.Y);
        }
    }
    // A column or row out of range leaves the ball undrawn. Rows count from the bottom: row 8 is
    // drawn at PitTop and row 0 eight cells lower.
    if (g.FallingRow >= 0 && !g.FallingImage.IsNone() && g.FallingRow <= kEntryRow && g.FallingCol >= 0 &&
        g.FallingCol < kColumns)
        ShowBall(g, g.FallingImage, ColumnLeft(g, g.FallingCol), PitTop(g) + kCell * (8 - g.FallingRow));

    for (int s = 0; s < kSlots; ++s) {
        if (g.SlotProblem[s] < 0 || g.MeaningLabel[s].Caption.isEmpty()) continue;
        LabelView& meaning = g.MeaningLabel[s];
        meaning.Top = PitTop(g) + kCell * (8 - g.SlotRow[s]);
        if (g.Level == 0) meaning.Visible = true;
        const int row = g.SlotRow[s];
        // The range is tested before RowFull, because a restored row can be as large as 1,000,000.
        if (row >= 0 && row < kPitRows && RowFull(g, row)) {
            // Only a row judged wrong stays full: its correction shows as in play.
            meaning.Visible = true;
            LabelView& reading = g.ReadingLabel[s];
            // chopped(1) drops the space that RestoreSlot added, so idiom ABCD with the caption
            // "abc " becomes "ABCD(abc) ".
            reading.Caption = g.SlotIdiom[s] + QLatin1Char('(') + reading.Caption.chopped(1) + QStringLiteral(") ");
            reading.Top = meaning.Top;
            reading.Font.SetSize(12);
            reading.Color = Colors::Red;
            reading.Visible = true;
        }
    }
    // SavedGameExtrasOf has limited the slot numbers to 0 up to kSlots - 1, so they can index
    // directly. The signs wait until here because swept slots have had their captions emptied by
    // now.
    if (extras)
        for (int s : extras->ReviewSignSlots)
            if (g.SlotProblem[s] >= 0 && !g.MeaningLabel[s].Caption.isEmpty()) ShowReviewSign(g, s);
    if (g.Combo > 0) {
        // Round 3 with a Combo of 4 shows 3 + 2 - 4 = 1.
        g.ComboLabel.Caption = QString::number(qint64(g.Round) + 2 - g.Combo) + QLatin1Char(' ');
        g.ComboLabel.Top = PitTop(g) + kCell * (8 - g.ComboRow);
        g.ComboLabel.Visible = true;
    }
    ShowScoreDisplay(g);

    // A round that had already ended is shown but not started: this function then neither sets
    // Playing nor enables the timers.
    if (g.GameOverShown || g.RoundCleared) {
        ShowMessageBox(g, desktop, QStringLiteral("Enterキーを押してください。"));
        return;
    }
    g.Playing = true;
    g.FallTimer.Enabled = true;
    g.RoundClock.Enabled = true;
}

// Looks at SaveBlock rather than the live SlotProblem, so it can be asked before ReadImages has
// run. It reports the first damaged slot only.
std::optional<QString> DamageInSavedProblems(const GameState& g, const QByteArray& added) {
    // A round of 0 or less counts as no game to check; WriteBestScores stores such a 0.
    if (ReadInt32(g.SaveBlock, RecordDat::Round) <= 0) return std::nullopt;
    const IniFile ini = IniFile::FromBytes(added);
    for (int s = 0; s < kSlots; ++s) {
        if (ReadInt32(g.SaveBlock, RecordDat::SlotProblem + 4 * s) < kBuiltinCount) continue;
        const std::optional<QString> idiom = ini.Value(AddedSection(s), kIdiomKey);
        // A missing key passes because RestoreSlot then uses its default, which has four
        // characters.
        if (!idiom || idiom->size() == kChars) continue;
        const QString key = kIdiomKey + QLatin1Char('=') + idiom->left(20);
        return (idiom->isEmpty() ? QStringLiteral("保存されたゲームの問題 [%1] の熟語（%2）が空です。")
                                 : QStringLiteral("保存されたゲームの問題 [%1] の熟語（%2）が四文字ではありません。"))
            .arg(AddedSection(s), key);
    }
    return std::nullopt;
}

// Changes single fields of the images and writes them without FillSaveBlocks, so the state of the
// game in play does not reach the saved one.
bool WriteBestScores(GameState& g, Desktop& desktop) {
    // Ends the saved game when it is of the level being recorded; one of the other level keeps its
    // round.
    if (ReadInt32(g.SaveBlock3, Record3Dat::Level) == g.Level) WriteInt32(g.SaveBlock, RecordDat::Round, 0);
    if (g.Level == 0) WriteInt32(g.SaveBlock, RecordDat::HighScoreBeginner, g.HighScore[0]);
    else WriteInt32(g.SaveBlock3, Record3Dat::HighScoreAdvanced, HighScoreOfLevel(g));
    return WriteTogether(g, desktop, {{kRecordFile, Bytes(g.SaveBlock)}, {kRecord3File, Bytes(g.SaveBlock3)}});
}
