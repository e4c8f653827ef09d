#pragma once
// The game's own sin, cos, atan2, pow and kin. The C libraries of the native and the browser
// builds round these differently in the last bit, and one bit is enough for a battle to take
// another course; these use only IEEE arithmetic (each step rounded as the standard says), so
// every build gets the same bits from the same seed. Each is evaluated in double and rounded to
// float once, which keeps them within about half an ulp of float.
//
// sqrt, floor, fmod, round and fabs are exact in IEEE and stay std.

namespace engine {

float Sin(float radians);
float Cos(float radians);
// Quadrants and signed zeros as std::atan2; (0, 0) gives 0.
float Atan2(float y, float x);
float Asin(float x);  // NaN outside [-1, 1]
float Acos(float x);  // NaN outside [-1, 1]
float Exp2(float x);
float Log2(float x);  // -inf at 0, NaN below
// The special cases of std::pow: anything to the 0 is 1, a negative base needs an integer
// exponent, 0 to a negative power is infinite.
float Pow(float base, float exponent);
float Hypot(float x, float y);

}  // namespace engine
