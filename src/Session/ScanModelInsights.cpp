/*
 * Derives what the displayed folder shows beside its contents: the disk bands are worked out on
 * each call, while the two lists go through a one-entry cache that counts as stale once version_
 * has moved on.
 */
#include "Session/ScanModel.h"

#include "Model/DisplaySettings.h"

std::vector<DiskBand> ScanModel::trailingBands(ColorScheme scheme) const
{
    // A single crumb means the scanned folder itself is displayed; one level further down there
    // are no bands.
    if (!DisplaySettings::shared().showFreeSpace() || crumbs_.size() != 1 || !volume_ || !root_)
        return {};
    const VolumeInfo& volume = *volume_;
    const bool wholeVolume = VolumeInfo::isVolumeRoot(rootPath_);
    // For a folder inside a volume both figures go in as 0, and free space alone keeps its real
    // value.
    return trailingDiskBands(wholeVolume ? volume.systemVolumes : 0, wholeVolume ? volume.unmeasured(root_->size) : 0,
                             volume.free, scheme);
}

std::vector<LargeFile> ScanModel::largestFiles()
{
    if (largestCache_ && largestCache_->version == version_)
        return largestCache_->files;
    const ConstNodeRef folder = current();
    // Without a displayed folder the empty answer is not cached.
    if (!folder)
        return {};
    largestCache_ = LargestCache{version_, insightWalks_.largestFiles(folder, currentPath(), version_)};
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
    cleanupCache_ = CleanupCache{version_, language, insightWalks_.cleanupSuggestions(folder, currentPath(), version_)};
    return cleanupCache_->items;
}
