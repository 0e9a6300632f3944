/*
 * Scalar helpers for interpolation, angles, smoothing, powers of two and gradient noise. The angle
 * functions reduce a turn to its shortest signed form with DeltaAngle and then move linearly.
 * SmoothDampStep keeps its velocity in the caller's variable, so the same one must be passed on
 * every step. PerlinNoise reads a table that is built on first use and not changed afterwards.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace eng {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Mathf::Round(float f) { return std::nearbyint(f); }

float Mathf::InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, time 4 gives 3 - |4 - 3| = 2, already on the way back.
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes -20. An exact half turn stays
  // +180.
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on target prevents overshoot. A negative maxDelta moves away from it.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // On arrival the target is returned as given, while steps on the way are unwrapped: 350 towards
  // 10 by 5 gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000; the Epsilon term takes over
  // near zero.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDampStep(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Also keeps the velocity intact when no time has passed.
  if (deltaTime <= 0.0f) return current;
  // Critically damped spring, integrated with a rational approximation of exp(-omega * dt).
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float k = omega * deltaTime;
  float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed: maxSpeed 10 with smoothTime 0.5 pulls towards a goal
  // at most 5 away.
  float change = Clamp(current - target, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Never overshoot the real target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  // Subtracting 1 keeps exact powers unchanged: 8 becomes 7, then 8 again. For 5, the 4 is filled
  // to 7 and gives 8.
  unsigned v = static_cast<unsigned>(value) - 1;
  for (unsigned shift = 1; shift < 32; shift <<= 1) v |= v >> shift;
  return static_cast<int>(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  int next = NextPowerOfTwo(value);
  int prev = next >> 1;
  if (next <= 0) return prev;  // overflow past 2^30
  // Ties go up: 6 gives 8, while 5 gives 4.
  return (next - value) <= (value - prev) ? next : prev;
}

namespace {

// Permutation of 0..255 shuffled once from a fixed seed, repeated to avoid index wrapping.
std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 512> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0x7A3C5E1F29B4D681ull;
  for (int i = 255; i > 0; --i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // High bits are used because the low bits of this kind of generator repeat quickly. Limiting j
    // to 0..i keeps the table a permutation.
    int j = static_cast<int>((state >> 33) % static_cast<std::uint64_t>(i + 1));
    std::swap(p[i], p[j]);
  }
  // The largest lookup in PerlinNoise is 255 + 255 + 1 = 511, the last entry.
  for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
  return p;
}

const std::array<std::uint8_t, 512>& Permutation() {
  static const std::array<std::uint8_t, 512> table = MakePermutation();
  return table;
}

// Slope and curvature are 0 at both ends, so neighbouring noise cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (x, y) with one of eight unit-ish gradients picked by hash.
float Gradient(int hash, float x, float y) {
  static constexpr float kGrad[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                        {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                        {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
  const float* g = kGrad[hash & 7];
  return g[0] * x + g[1] * y;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  // The pattern repeats every 256 units. Floor and the mask also handle negatives: cell -1 becomes
  // 255.
  int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
  int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  // Each corner's gradient is applied to the offset from that corner, hence the -1 terms.
  float n0 = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
  float n1 = LerpUnclamped(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
  float n = LerpUnclamped(n0, n1, v);  // within about [-0.71, 0.71]
  // At whole coordinates the offsets and fades are 0, so the result is exactly 0.5.
  return Clamp01(0.5f + n * 0.7071f);
}

}  // namespace eng
