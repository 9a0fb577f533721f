#pragma once
// The formation switch and the camera paths of the tracked shapes.
//
// SetPositionMode is the single switch of the show's shape: it sets the formation and the
// camera behaviour, restarts the set's display time, re-targets every picture, resets the
// camera tuning and the camera's look, and for the tracked shapes (9, 10, 11, 12, 16)
// builds a path of waypoints in CameraPositionList and jumps the rig to its first one.
// AdvanceCameraPosition then flies the rig from waypoint to waypoint, one frame a call;
// reaching the last-but-one waypoint ends the shape through UnloadSet.

namespace korvelle {

struct ShowState;

void SetPositionMode(ShowState& show, int mode);
// Appends a waypoint: a root pivot at (x, y, z) turned to (pitch, yaw, roll).
void AddPositionToCameraList(ShowState& show, float x, float y, float z, float pitch, float yaw, float roll);
void AdvanceCameraPosition(ShowState& show);

}  // namespace korvelle
