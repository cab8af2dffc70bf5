/*
 * Runs an export from the command line to the exit code. The arguments are parsed, the folder is
 * scanned once, and both artifacts are made from that same scan, with the JSON streamed to its
 * destination and the SVG built in memory first. Failures travel as exceptions up to attempt,
 * which turns them into one ExportError; run prints it and ends the process. The manifest is
 * printed last, after both files have been put in place.
 */
#include "Export/Export.h"

#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Scan/DiskScanner.h"
#include "Export/ExportJSON.h"
#include "Export/ExportSVG.h"
#include "Platform/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <system_error>

namespace Export {

namespace {

const char* fileName(ArtifactKind kind)
{
    return kind == ArtifactKind::json ? "korvex-export.json" : "korvex-export.svg";
}

// Follows symbolic links, so a link to a folder counts as one. When stat fails, for a missing path
// or a denied one, the answer is no.
bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Relative paths are taken from the working folder. One that cannot be (an empty path, or
// the working folder gone) stays as written, and is refused when written to.
std::string absolute(const std::string& path)
{
    const std::string made = Paths::absolute(path);
    return made.empty() ? path : made;
}

// Trailing slashes are dropped first, so "/tmp/out//" gives the child of "/tmp/out", while "/"
// alone is kept. An empty folder path leaves a bare file name, which writeArtifact then refuses.
std::string joined(const std::string& folder, const char* name)
{
    std::string base = absolute(folder);
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base.empty() ? std::string(name) : Paths::child(base, name);
}

// Where both artifacts go when both are asked for: always a folder.
std::string pathForBoth(ArtifactKind kind, const ExportOptions& options)
{
    // Without an output path the files go to the working folder. The given path is not tested: it
    // is taken as a folder even if nothing exists there yet.
    return joined(options.outPath.value_or("."), fileName(kind));
}

// Runs `write` on the artifact's destination and puts the file in place; a failure names
// the destination as the options gave it, or "stdout".
void writeArtifact(ArtifactKind kind, const ExportOptions& options, const std::function<void(OutputFile&)>& write)
{
    const std::optional<std::string> destination = fileURL(kind, options);
    const std::string name = destination.value_or("stdout");
    try {
        if (destination && !destination->starts_with('/'))
            throw std::system_error(ENOENT, std::generic_category()); // no working folder to be relative to
        OutputFile file = destination ? OutputFile(*destination) : OutputFile::standardOutput();
        write(file);
        // Reached only if `write` returned normally; an exception from it skips the commit.
        file.commit();
    } catch (const std::system_error& failure) {
        // Just system errors are reworded here. Other exceptions pass through to attempt.
        throw ExportError{3, writeFailureMessage(name, failure.code().value())};
    }
}

void writeToStandardOutput(std::string_view bytes)
{
    if (const int error = writeAll(STDOUT_FILENO, bytes))
        throw ExportError{3, writeFailureMessage("stdout", error)};
}

} // namespace

void run(const std::vector<std::string>& arguments)
{
    const std::optional<ExportError> failure = attempt(arguments);
    // Flushed first, so that output already buffered comes before the error message when both
    // streams share a terminal.
    std::fflush(stdout);
    if (!failure)
        std::exit(0);
    const std::string line = failure->message + "\n";
    // Written by length and not as a format string, so a percent sign in a path comes out
    // unchanged.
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
        // ExportError has no base class, so the std::exception handler below would not catch it.
        // Its own exit code is kept.
        return error;
    } catch (const std::exception& error) {
        return ExportError{3, error.what()};
    }
}

void execute(const ExportOptions& given)
{
    // Standardised once: what is scanned is what the document and the picture name.
    ExportOptions options = given;
    options.path = Paths::standardize(given.path);
    // The message quotes the path as the user typed it, since the standardised one may be empty.
    if (options.path.empty() || !isFolder(options.path))
        throw ExportError{2, "Introuvable ou pas un dossier : " + given.path};

    DiskScanner scanner;
    const auto began = std::chrono::steady_clock::now();
    // This reference keeps the tree alive. The scan result and the JSON document hold plain
    // pointers into it, so it has to last until both artifacts are written.
    const NodeRef root = scanner.scan(options.path);
    ExportScanResult scan;
    scan.root = root.get();
    scan.elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    scan.counts = scanner.stats();
    scan.volume = VolumeInfo::forPath(options.path);
    scan.isVolumeRoot = VolumeInfo::isVolumeRoot(options.path);
    scan.accounting = accounting(options, scan.volume, scan.isVolumeRoot, root->size);

    if (options.needsJSON()) {
        const ExportDocument document = ExportJSONBuilder::document(options, scan);
        writeArtifact(ArtifactKind::json, options, [&](OutputFile& file) {
            ExportJSONBuilder::write(document, [&](std::string_view chunk) { file.write(chunk); });
        });
    }
    if (options.needsSVG()) {
        // The language asked for applies while the picture is built, so its labels may differ from
        // the language of the surrounding process.
        const std::string svg = Localizer::shared().withTemporaryLanguage(options.language, [&] {
            return ExportSVGBuilder::buildSVG(*root, options, scan.isVolumeRoot, scan.accounting,
                                              scan.accounting.free);
        });
        output(svg, ArtifactKind::svg, options);
    }
    // A failed write has thrown before this point, so a printed manifest means that both files
    // were written.
    if (options.format == ExportFormat::both)
        writeToStandardOutput(manifestJSON(options) + "\n");
}

ExportAccounting accounting(const ExportOptions& options, const std::optional<VolumeInfo>& volume, bool isVolumeRoot,
                            int64_t measured)
{
    ExportAccounting result;
    // Without the bands, or without volume information, the accounting keeps its default values.
    if (!options.includeSystemBands || !volume)
        return result;
    result.free = volume->free;
    // Free space is reported for a subfolder too, but the other two amounts need a scan of the
    // whole volume: the measured bytes of one folder say nothing about what the volume has left
    // unmeasured.
    if (isVolumeRoot) {
        result.systemVolumes = volume->systemVolumes;
        result.unmeasured = volume->unmeasured(measured);
    }
    return result;
}

std::optional<std::string> fileURL(ArtifactKind kind, const ExportOptions& options)
{
    // With both formats the artifacts always go to files, because standard output carries the
    // manifest.
    if (options.format == ExportFormat::both)
        return pathForBoth(kind, options);
    if (!options.outPath)
        return std::nullopt;
    const std::string& out = *options.outPath;
    // A trailing slash marks a folder even if it does not exist. So "/tmp/x.json" is used as it
    // is, unless it is a folder, while "/tmp/new/" gives "/tmp/new/korvex-export.json" for the
    // JSON.
    if (out.ends_with('/') || isFolder(out))
        return joined(out, fileName(kind));
    return absolute(out);
}

void output(std::string_view bytes, ArtifactKind kind, const ExportOptions& options)
{
    writeArtifact(kind, options, [&](OutputFile& file) { file.write(bytes); });
}

std::string manifestJSON(const ExportOptions& options)
{
    // nlohmann::json keeps its keys sorted.
    const nlohmann::json manifest = {
        {"json", pathForBoth(ArtifactKind::json, options)},
        {"svg", pathForBoth(ArtifactKind::svg, options)},
    };
    // The -1 keeps everything on one line. File names are bytes and may not be valid UTF-8, on
    // which dump would throw by default; here such bytes become replacement characters, and the
    // printed path then differs from the real one.
    return manifest.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Export
