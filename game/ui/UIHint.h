#pragma once

// The hint pieces of the bottom panel, added by the panel's build at their
// places in the panel's order.
namespace uihint {

// The hint clock, components 1006 to 1012: face, filling, tags, arrow,
// centre, glass and lid, off screen until hint mode.
void BuildHintClock();
// The hint button, component 30: hidden and disabled until hint mode.
void BuildHintButton();

}  // namespace uihint
