#pragma once

// The hint pieces of the bottom panel, added by the panel's build at their
// places in the panel's order.
namespace uihint {

// The hint clock, components 1006 to 1012: face, filling, tags, arrow,
// centre, glass and lid, off screen until hint mode.
void BuildHintClock();
// The skip clock, components 2006 to 2012: the same pieces, off screen
// until puzzle mode.
void BuildSkipClock();
// The hint button, component 30: hidden and disabled until hint mode.
void BuildHintButton();

}  // namespace uihint
