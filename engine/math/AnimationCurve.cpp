/*
 * Builds, edits and samples a keyframed curve. The constructors sort the keys and the edit methods
 * place a key by binary search, so sampling can rely on time order. Evaluate handles the first
 * segment inline and passes other times to EvaluateAnywhere, which wraps the time into the key
 * range, finds the keys on either side and gives them to Segment.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {

namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Maps time outside [start, start + span] back inside according to mode.
float WrapOutside(WrapMode mode, float time, float start, float span) {
  // With keys from 1 to 3, time 3.5 loops to 1.5, bounces back to 2.5 with PingPong, and is held
  // at 3 otherwise.
  switch (mode) {
    case WrapMode::Loop:
      return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong:
      return start + Mathf::PingPong(time - start, span);
    default:
      return Mathf::Clamp(time, start, start + span);
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) : keys(list) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> list) : keys(std::move(list)) { Sort(); }

// Stable, so keys that share a time keep their given order. Unlike AddKey, this does not reject
// duplicates.
void AnimationCurve::Sort() { std::stable_sort(keys.begin(), keys.end(), Earlier); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero. Giving both facing tangents the slope of the line reduces
  // the Hermite cubic to that line.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // The default tangents of 0 make the curve leave and arrive flat.
  return AnimationCurve{Keyframe{t0, v0}, Keyframe{t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe{t0, value}, Keyframe{t1, value}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys.begin(), keys.end(), key, Earlier);
  // The search stops at the first key that is not earlier, so a duplicate can only be here.
  if (it != keys.end() && it->time == key.time) return -1;
  auto index = it - keys.begin();
  keys.insert(it, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe moved = key;
  // The old time has to be read before the erase. Searching after the erase gives the final index:
  // with keys at 0, 1 and 2, moving key 0 to 1.5 returns 1.
  for (int i = 0; i < length(); ++i)
    if (i != index && keys[i].time == key.time) moved.time = keys[index].time;
  keys.erase(keys.begin() + index);
  auto it = std::lower_bound(keys.begin(), keys.end(), moved, Earlier);
  auto newIndex = it - keys.begin();
  keys.insert(it, moved);
  return static_cast<int>(newIndex);
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys[index];
  auto slope = [](const Keyframe& a, const Keyframe& b) {
    return b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
  };
  bool hasPrev = index > 0, hasNext = index + 1 < length();
  // An end key has one neighbour and uses its slope for both sides, so weight has no effect there.
  // A lone key gets 0.
  float in = hasPrev ? slope(keys[index - 1], k) : (hasNext ? slope(k, keys[index + 1]) : 0.0f);
  float out = hasNext ? slope(k, keys[index + 1]) : in;
  float w = Mathf::Clamp(weight, -1.0f, 1.0f);
  // Slopes 1 in and 3 out with weight 0.5 give 0.25 + 2.25 = 2.5.
  float tangent = in * (1.0f - w) * 0.5f + out * (1.0f + w) * 0.5f;
  k.inTangent = k.outTangent = tangent;
}

float AnimationCurve::WrapTime(float time) const {
  float start = keys.front().time, end = keys.back().time, span = end - start;
  // Keys that all share one time leave no range to wrap into.
  if (span <= 0.0f) return start;
  if (time < start) return WrapOutside(preWrapMode, time, start, span);
  if (time > end) return WrapOutside(postWrapMode, time, start, span);
  return time;
}

float AnimationCurve::EvaluateAnywhere(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys.front().value;
  // Inside the keys (the usual case) the time stays as it is.
  float start = keys.front().time, end = keys.back().time;
  if (!(time >= start && time <= end && end > start)) time = WrapTime(time);
  // In the first segment (all of a two-key curve) the search would find the second key.
  if (time >= start && time < keys[1].time) return Segment(keys[0], keys[1], time);
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  // A time on the last key has no later key, so this branch supplies its exact value.
  if (next == keys.end()) return keys.back().value;
  return Segment(*(next - 1), *next, time);
}

}  // namespace eng
