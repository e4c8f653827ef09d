#pragma once
// The page's localStorage as the browser store's text storage. Browser build only.
#include <memory>

#include "engine/storage/BrowserStore.h"

namespace engine::web {

// Null when the browser gives the page no storage it can write to.
std::unique_ptr<TextStorage> OpenLocalStorage();

}  // namespace engine::web
