#pragma once
// The camera rig: the scene camera hangs on the pivot CameraPivot and looks at the
// formation's centre CentralPivot. Once a frame, before the pictures move, UpdateCamera
// eases the camera's look toward the view angles of the shape (turned aside while a
// picture is touched) and moves the rig by the shape: an orbit that eases its height and
// distance to the formation's size, a fixed corner for the corner cubes, or the camera
// path of the tracked shapes.

namespace korvelle {

struct ShowState;

int UpdateCamera(ShowState& show);

}  // namespace korvelle
