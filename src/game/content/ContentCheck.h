#pragma once
// The start-up check of the game content: loads every content asset from the data folder and
// checks the references between them (cards, kings, templates, spell effects).
#include <string>

namespace game {

// The first fault, as "<file>: field '<field>' <what is wrong>", or empty when the content is
// sound. Every fault found is logged once as an error. Forgets previously loaded catalogues, so
// it checks the current data folder.
std::string CheckContent();

// Forgets the loaded catalogues, so the next access loads them from the current data folder.
void ForgetContent();

}  // namespace game
