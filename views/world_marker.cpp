/*
 * Switches the two status images independently of each other; an unset one is skipped.
 */
#include "views/world_marker.h"

#include "engine/ui/image.h"

namespace Views::WorldProgress {

void WorldMarker::SetStatus(bool active, bool finished) {
    if (Active) Active->SetEnabled(active);
    if (Finished) Finished->SetEnabled(finished);
}

} // namespace Views::WorldProgress
