#pragma once

#include <array>
#include <vector>

#include "BlockTwins.h"

class BlockInfo;

// The block catalogue as the city generator reads it. Every footprint is a
// multiple of 4 cells, so a city is planned on a grid of 4 x 4 cell squares,
// "units"; a type's size is given in units here.
class CityCatalogue {
public:
    static constexpr int kUnit = 4;
    // The districts by the catalogue's class numbers.
    static constexpr int kSlum = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kCenter = 3;

    struct Type {
        int type = 0;
        int district = 0;
        int uw = 0;
        int uh = 0;
        bool sites = false;
        int weight = 0;  // how often the fill chooses it where it fits
    };

    explicit CityCatalogue(const BlockInfo& info);

    // Whether a city can be made of it: the empty lot, and in each district a
    // block of 2 x 2 units with headquarters sites in its four middle cells.
    bool Complete() const;
    const Type* Find(int type) const;
    // The types the fill chooses from: every type of a district without
    // headquarters sites, parks or the square that the plan places itself.
    const std::vector<Type>& FillTypes() const { return mFill; }
    // The headquarters types of a district with a footprint of uw x uh units
    // whose players stand on their four middle cells.
    std::vector<int> SiteTypes(int district, int uw, int uh) const;
    // The type that lines a street of the district: `units` long, lying
    // (horizontal) or upright; -1 when the catalogue has none.
    int StreetType(int district, bool horizontal, int units) const;
    const BlockTwins& Twins() const { return mTwins; }

    int Lot() const { return mLot; }
    int Park() const { return mPark; }
    int PocketPark() const { return mPocketPark; }
    int Square() const { return mSquare; }
    // Vacant and empty lots: ground with nothing on it.
    bool IsEmptyGround(int type) const { return type == mLot || type == mVacantLot; }

private:
    std::vector<Type> mAll;
    std::vector<int> mIndex;  // by type number: the type's place in mAll, or -1
    std::vector<Type> mFill;
    std::vector<Type> mSites;
    BlockTwins mTwins;
    int mLot = -1;
    int mVacantLot = -1;
    int mPark = -1;
    int mPocketPark = -1;
    int mSquare = -1;
};
