/*
 * Keeps the main window's starting look as a table and copies it into GameState. Each row pairs a
 * pointer to a GameState member with the view designed for it, so a single loop sets the controls
 * without naming them. The timers, the menu and the font dialog's font follow in the same call.
 */
#include "MainWindowDesign.h"

#include "DesignedViews.h"
#include "MenuTree.h"

namespace {

// A ball or title picture: sizes itself, black background left out.
PictureView Ball(int left, int top, int size, PictureId id) {
    // The one size serves as width and height. The two flags at the end are autoSize and
    // transparent, and stretch keeps its default of false.
    return MakePicture(left, top, size, size, id, Shown::Hidden, true, true);
}

// A fixed-size label with a background, whose text wraps.
LabelView Panel(int left, int top, int width, int height, const QString& caption, FontSpec font,
                Rgb background, Alignment align = Alignment::Left) {
    // MakeLabel returns a hidden, transparent label that sizes itself. The lines below undo the
    // last two: the background colour needs an opaque label, and wrapping needs a width that stays
    // put.
    LabelView v = MakeLabel(left, top, width, height, caption, font, align);
    v.Transparent = false;
    v.AutoSize = false;
    v.WordWrap = true;
    v.Color = background;
    return v;
}

constexpr quint8 kBold = FontStyle::Bold;
constexpr quint8 kBoldItalic = FontStyle::Bold | FontStyle::Italic;

// Moving a row changes what covers what: Background comes first and lies lowest, LevelLabel comes
// last and lies on top. Only Background, PitFrame and PitPicture start visible; the other rows
// start hidden.
std::array<DesignedControl, kDesignedControlCount> MakeDesign() {
    const QString& mincho = kMsPMincho;
    const QString& gothic = kMsPGothic;
    using A = Alignment;
    using G = GameState;
    // The number of rows must equal kDesignedControlCount. One row too many does not compile, but
    // one too few does, and leaves a last entry whose Member is null, which the loop in
    // ApplyMainWindowDesign would then write through.
    return {{
        DesignedPicture{"Background", &G::Background,
                        MakePicture(563, 165, 253, 183, PictureId::Background, Shown::Visible, false, false, true)},
        DesignedPicture{"ColourBall2", &G::ColourBall2, Ball(382, 191, 50, PictureId::Ball2)},
        DesignedPicture{"PitFrame", &G::PitFrame, MakePicture(46, 56, 220, 460, PictureId::Frame, Shown::Visible, true, false)},
        // The pit shows its picture at natural size from the top-left corner, cut to the control.
        DesignedPicture{"PitPicture", &G::PitPicture, MakePicture(64, 56, 217, 488, PictureId::Pit, Shown::Visible, false, false)},
        DesignedPicture{"ColourBall0", &G::ColourBall0, Ball(182, 7, 50, PictureId::Ball0)},
        DesignedLabel{"BallLabelTemplate", &G::BallLabelTemplate, MakeLabel(190, 15, 32, 31, QStringLiteral("四"), MakeFont(mincho, 31, kBold, Colors::Yellow))},
        DesignedLabel{"MeaningTemplate", &G::MeaningTemplate, Panel(306, 488, 395, 54, QStringLiteral("MeaningTemplate"), MakeFont(mincho, 17, 0, Colors::White), Colors::Purple)},
        DesignedLabel{"RoundScoreLabel", &G::RoundScoreLabel, MakeLabel(673, 9, 160, 39, QStringLiteral("100/100 "), MakeFont(gothic, 39, kBoldItalic, Colors::Yellow), A::Right)},
        DesignedLabel{"ComboLabel", &G::ComboLabel, MakeLabel(0, 104, 44, 52, QStringLiteral("0 "), MakeFont(gothic, 52, kBoldItalic, Colors::Fuchsia))},
        DesignedLabel{"ReadingTemplate", &G::ReadingTemplate, Panel(702, 488, 141, 54, QStringLiteral("読み"), MakeFont(mincho, 21, 0, Colors::Yellow), Colors::Green, A::Right)},
        DesignedLabel{"ClockLabel", &G::ClockLabel, MakeLabel(16, 16, 78, 31, QStringLiteral("0\"00 "), MakeFont(gothic, 31, kBoldItalic, Colors::Purple))},
        DesignedPicture{"ColourBall1", &G::ColourBall1, Ball(326, 191, 50, PictureId::Ball1)},
        DesignedPicture{"ColourBall3", &G::ColourBall3, Ball(446, 191, 50, PictureId::Ball3)},
        DesignedLabel{"RoundLabel", &G::RoundLabel, MakeLabel(198, 9, 129, 35, QStringLiteral("Round0 "), MakeFont(gothic, 35, kBoldItalic, Colors::Lime))},
        DesignedLabel{"TotalLabel", &G::TotalLabel, MakeLabel(558, 0, 125, 52, QStringLiteral("1000 "), MakeFont(gothic, 52, kBoldItalic, Colors::Silver), A::Right)},
        DesignedLabel{"BestScoreLabel", &G::BestScoreLabel, MakeLabel(340, 9, 230, 33, QStringLiteral("最高記録:1000  "), MakeFont(gothic, 32, kBoldItalic, Colors::SkyBlue), A::Right)},
        DesignedPicture{"TitleBall1", &G::TitleBall1, Ball(303, 69, 100, PictureId::Title1)},
        DesignedPicture{"TitleBall2", &G::TitleBall2, Ball(416, 78, 100, PictureId::Title2)},
        DesignedPicture{"TitleBall3", &G::TitleBall3, Ball(537, 87, 100, PictureId::Title3)},
        DesignedPicture{"TitleBall4", &G::TitleBall4, Ball(659, 78, 100, PictureId::Title4)},
        DesignedPicture{"Logo", &G::Logo, MakePicture(537, 494, 250, 30, PictureId::Logo, Shown::Hidden, true, false)},
        DesignedLabel{"MessageLabel", &G::MessageLabel, MakeLabel(400, 429, 165, 33, QStringLiteral("一時停止中"), MakeFont(gothic, 32, kBold, Colors::Black))},
        DesignedLabel{"LevelLabel", &G::LevelLabel, MakeLabel(118, 9, 72, 35, QStringLiteral("初級"), MakeFont(gothic, 35, kBold, Colors::Yellow))},
    }};
}

}  // namespace

const std::array<DesignedControl, kDesignedControlCount>& DesignedControls() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no rebuilding.
    static const auto design = MakeDesign();
    return design;
}

// Whole views are replaced, so whatever was set on these controls earlier is lost. Code that
// adjusts a designed control has to run after this.
void ApplyMainWindowDesign(GameState& g) {
    for (const DesignedControl& control : DesignedControls()) {
        // visit calls the lambda with whichever row type the variant holds. In both types Member
        // and Design agree on the view type, so one assignment serves pictures and labels alike:
        // the Logo row becomes g.Logo = its Design. The table itself is only read.
        std::visit([&g](const auto& c) { g.*c.Member = c.Design; }, control);
    }
    // All three timers start switched off; AnimationTimer, for one, is enabled by ClockTick when a
    // game is cleared.
    g.FallTimer = {false, 2000};
    g.AnimationTimer = {false, 100};
    g.RoundClock = {false, 1000};
    ApplyMenuDesign(g);
    g.FontDialogFont = MakeFont(kMsPGothic, 12, 0, Colors::Black);
}
