#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "DueIdioms.h"
#include "ProblemRange.h"
#include "FileSystem.h"
#include "GameFolders.h"
#include "NearSynonyms.h"
#include "RandomSource.h"
#include "ReviewRecord.h"
#include "SkippedGroup.h"
#include "Views.h"

class Desktop;

inline constexpr int kSlots = 9;
inline constexpr int kChars = 4;
inline constexpr int kPitRows = 9;      // rows 0..8, row 0 at the bottom
inline constexpr int kEntryRow = 9;     // where every ball enters, above the pit
inline constexpr int kColumns = 4;
inline constexpr int kCell = 50;        // pixels
inline constexpr int kBuiltinCount = 170;
inline constexpr int kSaveBlockSize = 732;
inline constexpr int kSaveBlock3Size = 12;
inline constexpr int kSavedUsedTailSize = 20;
inline constexpr int kClientWidth = 837;
inline constexpr int kClientHeight = 594;

// One pit cell.
struct PitCell {
    int X = 0;  // column × 50, relative to the pit's left edge
    int Y = 0;  // (8 − row) × 50, relative to the pit's top edge
    QString Char;  // empty when free
    int Slot = 0;
    int CharIndex = 0;
    bool operator==(const PitCell&) const = default;
};

// Names one ball's views: BallImage[Slot][Char] and BallLabel[Slot][Char].
struct BallRef {
    int Slot = -1;
    int Char = -1;
    bool IsNone() const { return Slot < 0 || Slot >= kSlots || Char < 0 || Char >= kChars; }
    bool operator==(const BallRef&) const = default;
};

// The About window's controls.
struct AboutWindowViews {
    PictureView Background, ColourBall1, ColourBall2, ColourBall3, ColourBall4;
    LabelView VersionLabel;
    PictureView Logo;
    LabelView WebAddressLabel;
    LabelView CreditLabel;  // where the dictionary bank's facts come from, under their licence
};

// The whole run-time state of the game. Handlers act on it directly.
// A file of the player's that start-up found but could not read: the game's name for it, its
// path and why, in words for the player.
struct UnreadableFile {
    QString Name, Path, Reason;
};

struct GameState {
    // Problem bank
    std::array<QString, kBuiltinCount> BuiltinIdiom, BuiltinReading, BuiltinMeaning;
    std::array<bool, kBuiltinCount> BuiltinUsed{};
    int BuiltinUsedCount = 0;
    std::array<bool, kSavedUsedTailSize> SavedUsedTail{};
    // Beyond the built-in problems: the player's own list, then the dictionary bank's idioms of
    // the range in play (problem numbers from kBuiltinCount on, saved as the player's are).
    QStringList AddedIdiom, AddedMeaning, AddedReading;
    QList<bool> AddedUsed;
    int AddedCount = 0;
    int AddedUsedCount = 0;
    int PlayersListCount = 0;          // the first of the added problems, from the player's list
    ProblemRange Range = ProblemRange::Basic;        // as chosen in the menu
    ProblemRange RangeInPlay = ProblemRange::Basic;  // as the bank holds it: the chosen one from a new game on
    QHash<QString, int> ProblemIndex;  // each idiom's first problem number
    const NearSynonymGroups* NearSynonyms = &BuiltInNearSynonyms();  // dealt apart (a test gives its own)
    QList<SkippedGroup> AddedSkipped;  // groups of the player's list left out, told once after the title

    // Slots and dealing
    std::array<QString, kSlots> SlotIdiom;
    std::array<int, kSlots> SlotProblem{};
    std::array<int, kSlots> SlotRow{};
    std::array<std::array<int, kChars>, kSlots> BallColor{};
    std::array<std::array<PictureView, kChars>, kSlots> BallImage;
    std::array<std::array<LabelView, kChars>, kSlots> BallLabel;
    std::array<LabelView, kSlots> MeaningLabel;
    std::array<LabelView, kSlots> ReadingLabel;
    std::array<LabelView, kSlots> ReviewSign;  // beside the meaning of a problem dealt back for review
    int DealtSlot = 0;
    int NextDealRow = 0;
    int BallsLeft = 0;
    int OlderBallsLeft = 0;
    int MatchedSlot = 0;

    // Falling ball
    int FallingSlot = 0;
    int FallingChar = 0;
    int FallingCol = 0;
    int FallingRow = 0;
    BallRef FallingImage;
    BallRef FallingLabel;
    bool BallInFlight = false;
    bool AutoDrop = false;

    // The pit, [row][column]; row 9 is the entry row
    std::array<std::array<PitCell, kColumns>, kPitRows + 1> Board;

    // Round, time and score
    int Level = 0;
    int Round = 0;
    std::array<int, 4> RoundSeconds{};  // indexed by round 1..3
    std::array<std::array<int, 3>, 2> RoundTarget{};  // [level][round − 1]
    int ElapsedSeconds = 0;
    int RoundScore = 0;
    int TotalScore = 0;
    int TotalAtRoundStart = 0;
    int Combo = 0;
    int ComboRow = 0;
    std::array<int, 2> HighScore{};
    bool NewRecord = false;

    // Modes
    bool TitleShowing = false;
    bool Playing = false;
    bool Paused = false;
    bool Clearing = false;
    bool GameOverShown = false;
    bool RoundCleared = false;
    bool CloseAfterClear = false;
    bool SaveAfterClear = false;  // the Save command came during a clear: it runs when the clear ends
    bool JustSaved = false;
    // The timers a top menu holds while it is open in the wait for a time-up judgement.
    std::optional<std::array<bool, 3>> TimersHeldByMenu;

    // Animation
    int AnimTick = 0;
    int SweepRow = 0;
    int ClearedRows = 0;
    std::optional<PictureView> GameOverImage, StageClearImage, GameClearImage;

    // Files and settings
    QString BaseDir;  // the executable's folder, ending in one separator
    GameFolders Folders;
    FileSystem* Files = &PosixFileSystem();
    // Held from start-up to exit on the player's folders: one copy of the game to a player.
    std::shared_ptr<void> FolderLocks;
    bool AnotherCopyRunning = false;  // start-up found the folders locked and read nothing
    QStringList StartUpNotices;       // what start-up has to tell the player, once the title ends
    QList<UnreadableFile> UnreadableFiles;  // there at start-up, but not readable
    bool SoundOn = false;
    QHash<QString, QString> SoundPaths;  // each sound's file as found at its first play
    std::array<quint8, kSaveBlockSize> SaveBlock{};
    std::array<quint8, kSaveBlock3Size> SaveBlock3{};
    FontSpec FontDialogFont;  // what the font dialog opens with; keeps the last choice
    ReviewRecord Review;      // every row judged, idiom by idiom, for 復習
    bool DealWeakIdioms = false;  // deal due idioms before the designed draw
    DueIdioms Due;
    // Run as a round ends, before its box opens, so that a kill while the box is up loses none
    // of the round's judgements: start-up makes it keep the record (the rules cannot reach files).
    std::function<void(GameState&, Desktop&)> KeepAtRoundEnd;

    // The main window's designed controls
    PictureView Background, ColourBall2, PitFrame, PitPicture, ColourBall0, ColourBall1, ColourBall3;
    PictureView TitleBall1, TitleBall2, TitleBall3, TitleBall4, Logo;
    LabelView BallLabelTemplate, MeaningTemplate, RoundScoreLabel, ComboLabel, ReadingTemplate, ClockLabel;
    LabelView RoundLabel, TotalLabel, BestScoreLabel, MessageLabel, LevelLabel;

    AboutWindowViews About;

    TimerState FallTimer, AnimationTimer, RoundClock;

    MenuItemState GameMenu, AdvancedItem, BeginnerItem, SaveItem, ReviewItem, ExitItem;
    MenuItemState SettingsMenu, AddProblemsItem, TypefaceItem, SoundItem, DealWeakItem;
    MenuItemState RangeHeading, RangeBasicItem, RangeElementaryItem, RangeJuniorHighItem, RangeAllItem;
    MenuItemState HelpMenu, HelpTextItem, AboutItem;

    // A close asked for inside a handler; the window carries it out when the handler returns.
    bool CloseRequested = false;

    RandomSource Random;
};

// Pit geometry hangs on the top-left corner of the pit picture.
inline int PitLeft(const GameState& g) { return g.PitPicture.Left; }
inline int PitTop(const GameState& g) { return g.PitPicture.Top; }

inline PictureView* ImageOf(GameState& g, BallRef b) {
    return b.IsNone() ? nullptr : &g.BallImage[b.Slot][b.Char];
}
inline LabelView* LabelOf(GameState& g, BallRef b) {
    return b.IsNone() ? nullptr : &g.BallLabel[b.Slot][b.Char];
}
