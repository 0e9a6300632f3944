/*
 * Splits the fixed table of window sizes by whether each fits a display, and derives the toggle
 * grid's columns from the number that fit.
 */
#include "panels/settings/ResolutionOffer.h"

namespace tomo {

std::string OfferedSize::ToggleName() const { return std::to_string(width) + "by" + std::to_string(height); }

namespace {

int Columns(int toggles) { return toggles <= 2 ? toggles : toggles <= 6 ? 3 : 4; }

}  // namespace

ResolutionOffer OfferResolutions(int maxWidth, int maxHeight) {
    ResolutionOffer offer;
    for (size_t i = 0; i < kScreenWidths.size(); ++i) {
        OfferedSize size{kScreenWidths[i], kScreenHeights[i]};
        // Both sides must fit: on 1366 by 768, 1360by768 is offered but 1280by800 is hidden.
        bool fits = size.width <= maxWidth && size.height <= maxHeight;
        (fits ? offer.offered : offer.hidden).push_back(size);
    }
    // There, three sizes and the full-screen toggle make 4, hence 3 columns.
    offer.columns = Columns(1 + static_cast<int>(offer.offered.size()));
    return offer;
}

}  // namespace tomo
