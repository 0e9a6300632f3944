#pragma once
// Keyframed float curve evaluated with cubic Hermite segments. Keys are kept sorted by time by
// every member function; code that edits `keys` directly must keep them sorted.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/math/WrapMode.h"

namespace eng {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per second) arriving at and leaving the key. An infinite outTangent holds the
  // value until the next key (stepped).
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  // Stored for round-tripping authored data; evaluation ignores them.
  float inWeight = 1.0f / 3.0f;
  float outWeight = 1.0f / 3.0f;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;
  // Behaviour before the first and after the last key; Default, Once and ClampForever hold the
  // end value.
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> list);
  explicit AnimationCurve(std::vector<Keyframe> list);

  // Straight line, eased S-curve and flat curve between two times.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  int length() const { return static_cast<int>(keys.size()); }
  const Keyframe& operator[](int i) const { return keys[i]; }

  // Inserts in time order; returns the index, or -1 when a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // Replaces key index; if another key already sits at key.time the old time is kept. Returns the
  // key's new index (-1 for a bad index).
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // Sets both tangents of key index from its neighbours' slopes; weight 0 averages them, other
  // weights lean towards the outgoing slope ((1 - weight) / 2 in, (1 + weight) / 2 out).
  void SmoothTangents(int index, float weight);

  // 0 for an empty curve. Inside the first segment (all of a two-key curve, the usual case)
  // without a call: clips evaluate every curve of every animated object each frame.
  float Evaluate(float time) const {
    if (keys.size() >= 2 && time >= keys[0].time && time < keys[1].time) return Segment(keys[0], keys[1], time);
    return EvaluateAnywhere(time);
  }

 private:
  // The cubic Hermite segment from key a to key b at a time between them.
  static float Segment(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    if (dt <= 0.0f) return a.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  }
  void Sort();
  float WrapTime(float time) const;
  float EvaluateAnywhere(float time) const;
};

}  // namespace eng
