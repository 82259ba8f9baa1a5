/*
 * Empties a slot's labels together and places its review sign from the meaning label's position.
 */
#include "SlotLabels.h"

#include "GameState.h"

namespace {

void Clear(LabelView& label) {
    label.Caption.clear();
    label.Visible = false;
    label.Top = 0;
}

}  // namespace

void ClearMeaning(GameState& g, int s) {
    Clear(g.MeaningLabel[s]);
    Clear(g.ReadingLabel[s]);
    g.ReviewSign[s].Visible = false;
}

void ShowReviewSign(GameState& g, int s) {
    const LabelView& meaning = g.MeaningLabel[s];
    LabelView& sign = g.ReviewSign[s];
    sign.Visible = true;
    // Centred on the meaning, which must be placed first: Top 100, Height 50 and a sign 20 high
    // give 115.
    sign.Top = meaning.Top + (meaning.Height - sign.Height) / 2;
}
