#pragma once
#include "framework/singletons/SingletonCreate.h"

namespace framework {

// Base of the game's manager: a service made on first use that survives scene loads.
template <typename T>
class GameManagerBase : public SingletonCreate<T> {};

}  // namespace framework
