/*
 * Supplies only the variant's values; the roll itself runs in cEndingTitres.
 */
#include "game/cutscenes/cEndingTitres2.h"

#include "game/cutscenes/CutsceneIds.h"

cEndingTitres2::cEndingTitres2() : cEndingTitres(cVariant{false, 1.7f, EV_CREDITS_FINISHED}) {}
