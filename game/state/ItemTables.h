#pragma once

// The items the player can carry, defined in code in three sets (V, D and
// S). Each set has a folder of icons and a text table of item names; one
// function of a pair loads the set's icons into the shared item texture
// list and reads its text table, the other defines every item of the set
// in the inventory object manager. Defining a set again finds its objects
// by id and writes the same values, so no item is ever added twice.

#include <memory>

class cPicturePrefetch;
class cTextureList;
class cTextTable;

// Starts reading and decoding every icon of the three sets on the picture
// workers, in the order in which the three Load functions below (V, D, S)
// load them. Given to those functions, it hands them the decoded icons: the
// same textures and log lines as loading each icon where it is asked for.
std::unique_ptr<cPicturePrefetch> PrefetchItemIcons();

// The first argument is not read; it keeps the calling convention of the
// scene host's item-table build. Without `ahead` the icons are decoded on
// the calling thread.
void LoadItemSetVResources(int unused, cTextureList* itemTextures, cTextTable* setTexts,
                           cPicturePrefetch* ahead = nullptr);
void DefineItemSetV(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void LoadItemSetDResources(int unused, cTextureList* itemTextures, cTextTable* setTexts,
                           cPicturePrefetch* ahead = nullptr);
void DefineItemSetD(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void LoadItemSetSResources(int unused, cTextureList* itemTextures, cTextTable* setTexts,
                           cPicturePrefetch* ahead = nullptr);
void DefineItemSetS(int unused, cTextureList* itemTextures, cTextTable* setTexts);

// Loads and defines the three sets in their order (V, D, S), each with its
// own text table; `ahead`, when given, hands over the icons (see
// PrefetchItemIcons).
void BuildItemSets(cTextureList* itemTextures, cTextTable* textsV, cTextTable* textsD, cTextTable* textsS,
                   cPicturePrefetch* ahead = nullptr);

// Number of items of the three sets together.
constexpr int kItemTableRows = 152;
