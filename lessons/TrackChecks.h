#pragma once
// Checks of a track against the book's other files, each mistake told once as a warning that
// names the file to mend (see shell/files/BookWarnings.h).
#include "lessons/Track.h"

namespace tomo {

// Warns of every lesson, part and step of the track whose name is missing from its scene's
// "TrackNames" translation file: it shows no name in the index and the breadcrumbs.
void WarnUnnamedElements(const Track& track);

}  // namespace tomo
