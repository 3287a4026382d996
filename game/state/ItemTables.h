#pragma once

// The items the player can carry, defined in code in three sets (V, D and
// S). Each set has a folder of icons and a text table of item names; one
// function of a pair loads the set's icons into the shared item texture
// list and reads its text table, the other defines every item of the set
// in the inventory object manager. Defining a set again finds its objects
// by id and writes the same values, so no item is ever added twice.

class cTextureList;
class cTextTable;

// The first argument is not read; it keeps the calling convention of the
// scene host's item-table build.
void LoadItemSetVResources(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void DefineItemSetV(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void LoadItemSetDResources(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void DefineItemSetD(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void LoadItemSetSResources(int unused, cTextureList* itemTextures, cTextTable* setTexts);
void DefineItemSetS(int unused, cTextureList* itemTextures, cTextTable* setTexts);

// Number of items of the three sets together.
constexpr int kItemTableRows = 152;
