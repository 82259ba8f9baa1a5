#pragma once

#include <QString>
#include <array>

#include "../../core/GameState.h"

// For the end-to-end test, which cannot read the balls' characters: each idiom dealt, one a
// line, appended to a file (MOJIFURU_TEST_DEAL_LOG). Read off the state after each event, so
// the rules know nothing of it; a resumed game's problems count as dealt.
class DealLog {
public:
    // An empty path logs nothing.
    explicit DealLog(QString path) : path_(std::move(path)) {}

    void Observe(const GameState& g);

private:
    QString path_;
    std::array<QString, kSlots> seen_;
    bool playing_ = false;
};
