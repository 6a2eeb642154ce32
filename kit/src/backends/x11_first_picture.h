#pragma once
// The window's first frame as its X background while the window is mapped.
// X keeps no picture for a window that is not mapped: one mapped and then
// swapped to stands empty (black) in between, for as long as the program
// takes to get to the swap, and a screenshot or a compositor may show it so.
// With the frame as its background the X server paints it in the same step
// that maps the window.
struct GLFWwindow;

namespace ofkit {

// Hands the frame drawn into the back buffer, not yet swapped, to the X server
// as the window's background. False where it cannot (not an X window, a visual
// of another form, a buffer of another size than the window); the window then
// maps as it would without.
bool holdFirstPicture(GLFWwindow* window);

// Back to no background, once the window's own frames cover it: a resize must
// not tile the old picture into the window.
void releaseFirstPicture(GLFWwindow* window);

}  // namespace ofkit
