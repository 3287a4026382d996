/*
 * Reads all four corners and writes them back, so unnamed ones survive.
 */
#include "game/scenes/common/SceneCorners.h"

#include "engine/gui/iGUIComponent.h"

void SetCornerDepth(iGUIComponent* picture, unsigned corners, float depth) {
  if (!picture) return;
  D3DXVECTOR3 c[4];
  picture->GetCorners(&c[0], &c[1], &c[2], &c[3]);
  // Mask 5 changes c[0] and c[2].
  for (unsigned k = 0; k < 4; ++k)
    if (corners & (1u << k)) c[k].z = depth;
  picture->SetCorners(c[0], c[1], c[2], c[3]);
}
