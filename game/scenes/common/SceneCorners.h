#pragma once

class iGUIComponent;

// The corners of a picture in the order GetCorners and SetCorners take them.
enum eCorner : unsigned {
  kCornerTopRight = 1u << 0,
  kCornerBottomRight = 1u << 1,
  kCornerTopLeft = 1u << 2,
  kCornerBottomLeft = 1u << 3,
};

// Sets the depth of the named corners of a picture (a mask of eCorner), the
// others kept: a picture that leans into the room and out again, as a
// flag's free corner or the top of a hanging chain.
void SetCornerDepth(iGUIComponent* picture, unsigned corners, float depth);
