#include "Export/Export.h"

#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"
#include "Export/ExportJSON.h"
#include "Export/ExportSVG.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

namespace Export {

namespace {

const char* fileName(ArtifactKind kind)
{
    return kind == ArtifactKind::json ? "korvex-export.json" : "korvex-export.svg";
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Relative paths are taken from the working folder.
std::string absolute(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    return std::filesystem::current_path().string() + "/" + path;
}

std::string joined(const std::string& folder, const char* name)
{
    std::string base = absolute(folder);
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return Paths::child(base, name);
}

// Where both artifacts go when both are asked for: always a folder.
std::string pathForBoth(ArtifactKind kind, const ExportOptions& options)
{
    return joined(options.outPath ? *options.outPath : std::filesystem::current_path().string(), fileName(kind));
}

ExportError writeFailure(const std::string& destination, int error)
{
    return {3, "Écriture impossible (" + destination + ") : " + std::strerror(error)};
}

// 0, or the errno of the failure.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return errno;
        if (written > 0)
            bytes.remove_prefix(size_t(written));
    }
    return 0;
}

// Standard output fails like a file: a full disk, a closed descriptor.
void writeToStandardOutput(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw writeFailure("stdout", errno ? errno : EIO);
}

// A temporary file in the destination's folder, renamed over it once complete, so that an
// existing file is replaced whole or not at all.
void replaceAtomically(const std::string& destination, std::string_view bytes)
{
    const size_t slash = destination.rfind('/');
    std::string temporary = destination.substr(0, slash + 1) + "." + destination.substr(slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw writeFailure(destination, errno);
    // mkstemp makes the file private; the artifact gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (!error)
        error = writeAll(fd, bytes);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.c_str(), destination.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        throw writeFailure(destination, error);
    }
}

} // namespace

void run(const std::vector<std::string>& arguments)
{
    const std::optional<ExportError> failure = attempt(arguments);
    std::fflush(stdout);
    if (!failure)
        std::exit(0);
    const std::string line = failure->message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::exit(failure->exitCode);
}

std::optional<ExportError> attempt(const std::vector<std::string>& arguments)
{
    try {
        execute(ExportOptions::parse(arguments));
        return std::nullopt;
    } catch (const ExportOptionsError& error) {
        return ExportError{1, error.description()};
    } catch (const ExportError& error) {
        return error;
    } catch (const std::exception& error) {
        return ExportError{3, error.what()};
    }
}

void execute(const ExportOptions& options)
{
    if (!isFolder(options.path))
        throw ExportError{2, "Introuvable ou pas un dossier : " + options.path};

    DiskScanner scanner;
    const auto began = std::chrono::steady_clock::now();
    const NodeRef root = scanner.scan(options.path);
    ExportScanResult scan;
    scan.root = root.get();
    scan.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    scan.counts = scanner.stats();
    scan.volume = VolumeInfo::forPath(options.path);
    scan.isVolumeRoot = VolumeInfo::isVolumeRoot(options.path);
    scan.accounting = accounting(options, scan.volume, scan.isVolumeRoot, root->size);

    if (options.needsJSON())
        output(encode(ExportJSONBuilder::document(options, scan)), ArtifactKind::json, options);
    if (options.needsSVG()) {
        const std::string svg = Localizer::shared().withTemporaryLanguage(options.language, [&] {
            return ExportSVGBuilder::buildSVG(*root, options, scan.isVolumeRoot, scan.accounting,
                                              scan.accounting.free);
        });
        output(svg, ArtifactKind::svg, options);
    }
    if (options.format == ExportFormat::both)
        writeToStandardOutput(manifestJSON(options) + "\n");
}

ExportAccounting accounting(const ExportOptions& options, const std::optional<VolumeInfo>& volume, bool isVolumeRoot,
                            int64_t measured)
{
    ExportAccounting result;
    if (!options.includeSystemBands || !volume)
        return result;
    result.free = volume->free;
    if (isVolumeRoot) {
        result.systemVolumes = volume->systemVolumes;
        result.unmeasured = volume->unmeasured(measured);
    }
    return result;
}

std::optional<std::string> fileURL(ArtifactKind kind, const ExportOptions& options)
{
    if (options.format == ExportFormat::both)
        return pathForBoth(kind, options);
    if (!options.outPath)
        return std::nullopt;
    const std::string& out = *options.outPath;
    if (out.ends_with('/') || isFolder(out))
        return joined(out, fileName(kind));
    return absolute(out);
}

void output(std::string_view bytes, ArtifactKind kind, const ExportOptions& options)
{
    const std::optional<std::string> destination = fileURL(kind, options);
    if (destination)
        replaceAtomically(*destination, bytes);
    else
        writeToStandardOutput(bytes);
}

std::string encode(const ExportDocument& document)
{
    // Invalid UTF-8 (a path given on the command line) is repaired rather than refused.
    return ExportJSONBuilder::toJSON(document).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string manifestJSON(const ExportOptions& options)
{
    // nlohmann::json keeps its keys sorted.
    const nlohmann::json manifest = {
        {"json", pathForBoth(ArtifactKind::json, options)},
        {"svg", pathForBoth(ArtifactKind::svg, options)},
    };
    return manifest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Export
