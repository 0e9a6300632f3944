#pragma once
// How a curve or clip behaves outside its time range. Clamp is another name for Once.

namespace eng {

enum class WrapMode {
  Default = 0,      // use the owner's default (curves: clamp)
  Once = 1,         // hold the end value (clips stop)
  Clamp = 1,
  Loop = 2,         // restart from the beginning
  PingPong = 4,     // play forwards then backwards
  ClampForever = 8  // hold the end value and keep playing
};

}  // namespace eng
