#pragma once
// The sizes every screen's text comes in (canvas units, which are pixels on a 720 x 1280 screen):
// a small set, so screens read as one game, and none below what a phone shows legibly.
#include <array>

namespace game::ui {

struct TypeScale {
    static constexpr float Caption = 22;  // bar captions, tags, small print
    static constexpr float Small = 28;    // hints, secondary lines
    static constexpr float Body = 34;     // rows, values, names
    static constexpr float Heading = 40;  // button captions, counters, banners
    static constexpr float Title = 52;    // screen and dialog titles, big numbers
    static constexpr float Display = 72;  // the one word of a result

    static constexpr float kMinimum = 14;  // no text of the game is smaller
    static constexpr std::array<float, 6> kSizes{Caption, Small, Body, Heading, Title, Display};

    // Every button's caption has one size, whatever its box; only a hero button (the menu's
    // play) is set larger, and a box too low for a heading gets body text.
    static constexpr float ForButton(float height) {
        if (height >= 124) return Title;
        return height >= 70 ? Heading : Body;
    }
};

}  // namespace game::ui
