#pragma once

// Shapes a progress value t (normally 0..1) by one of the numbered curves
// 101..132; p sets the frequency of the oscillating ones. Any other curve id
// returns t unchanged. Single precision throughout, as the curves were tuned.
float Ease(float t, int curve, float p = 0.0f);
