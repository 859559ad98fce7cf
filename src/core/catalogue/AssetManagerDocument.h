#pragma once

namespace qm {

// What the catalogue needs of the main module while it parses: a place to show progress and the signal
// that the catalogue is ready, so start-up can go on.
class AssetManagerDocument {
public:
    virtual ~AssetManagerDocument() = default;

    // A fraction from 0 to 1 of the whole start-up; the catalogue reports up to 0.5.
    virtual void updateProgress(double fraction) = 0;
    virtual void assetsParsed() = 0;
};

}  // namespace qm
