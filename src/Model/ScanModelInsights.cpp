#include "Model/ScanModel.h"

#include "Model/DisplaySettings.h"
#include "UI/Theme.h"

std::vector<DiskBand> ScanModel::trailingBands(ColorScheme scheme) const
{
    if (!DisplaySettings::shared().showFreeSpace() || crumbs_.size() != 1 || !volume_ || !root_)
        return {};
    const VolumeInfo& volume = *volume_;
    std::vector<DiskBand> bands;
    auto add = [&](const char* name, int64_t size, Segment::Kind kind, const ColorPair& colors) {
        bands.push_back({translated(QString::fromUtf8(name)), size, kind, colors.resolve(scheme)});
    };

    if (VolumeInfo::isVolumeRoot(rootPath_)) {
        // Used space the walk did not reach counts only beyond a four-hundredth of the volume.
        int64_t unattributed = volume.total - volume.free - volume.systemVolumes - root_->size;
        if (unattributed <= volume.total / 400)
            unattributed = 0;
        if (volume.systemVolumes > 0)
            add("Volumes système", volume.systemVolumes, Segment::Kind::systemVolumes, Theme::systemVolumesBand());
        if (unattributed >= 1)
            add("Non détaillé", unattributed, Segment::Kind::unmeasured, Theme::unmeasuredBand());
    }
    // Whatever its size: the layout drops a band that is not positive.
    add("Espace libre", volume.free, Segment::Kind::free, Theme::freeBand());
    return bands;
}

std::vector<LargeFile> ScanModel::largestFiles()
{
    if (largestCache_ && largestCache_->version == version_)
        return largestCache_->files;
    const ConstNodeRef folder = current();
    if (!folder)
        return {};
    largestCache_ = LargestCache{version_, LargestFiles::compute(*folder, currentPath(), largestLimit)};
    return largestCache_->files;
}

std::vector<CleanupSuggestion> ScanModel::cleanupSuggestions()
{
    // The suggestions carry translated texts, so the language is part of the key.
    const Language language = Localizer::shared().language();
    if (cleanupCache_ && cleanupCache_->version == version_ && cleanupCache_->language == language)
        return cleanupCache_->items;
    const ConstNodeRef folder = current();
    if (!folder)
        return {};
    cleanupCache_ = CleanupCache{version_, language, CleanupScanner::suggestions(*folder, currentPath())};
    return cleanupCache_->items;
}
