#pragma once
// The start-up check of the meta game's content: the talent card catalogue and its cards, the
// run modifiers' value lists and the currency icons.
#include <string>

namespace game {

// The first fault, as "<file>: field '<field>' <what is wrong>", or empty when sound; the fault
// is logged once as an error. Checks the current data folder.
std::string CheckMetaContent();

// Forgets the loaded meta catalogues, so the next access loads them from the current data folder.
void ForgetMetaContent();

}  // namespace game
