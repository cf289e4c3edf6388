#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/task.h"
#include "model/game/flow_state.h"
#include "model/network/design_loading/design_data_source.h"

namespace tidecrown {

class BaseDesignDataProvider;
class DesignDataFileSystem;
class DesignDataVersionManager;
class LocalDesignDataProvider;

/// Starts loading the balance tables and hands over at once. "versions.json" decides for each table
/// between the cache and a download, a worker parses the texts, and the main thread fills the tables.
/// The load ends in `allFilesLoaded` or `hasFileLoadError` of the registry.
class DownloadDesignDataState final : public FlowState {
public:
    DownloadDesignDataState();
    ~DownloadDesignDataState() override;

    void Enter() override;
    [[nodiscard]] float Progress() const override;

    /// Abandons an earlier load, whose answers are ignored from now on.
    void StartLoading();

private:
    struct ParsedSource;
    struct ProcessingState;

    void OnVersionsFileWasLoaded(const std::string& fileName, const std::string& text);
    void LoadFromCache(const DesignDataSource& source);
    void Download(const DesignDataSource& source);
    void OnDesignDataWasLoaded(const DesignDataSource& source, const std::string& text, bool cached);

    static base::Task UpdateRoutine(base::Weak<DownloadDesignDataState> state);
    void ApplyParsedSources();
    void Apply(ParsedSource& parsed);
    void OnLoadingComplete();

    void OnDownloadError(const std::string& fileName, const std::string& error);
    void OnError(const std::string& error);
    void StopLoading();

    const std::vector<DesignDataSource> _sources;
    const base::Ref<DesignDataFileSystem> _files;
    const base::Ref<DesignDataVersionManager> _versions;
    const base::Ref<LocalDesignDataProvider> _localProvider;
    base::Ref<BaseDesignDataProvider> _remoteProvider;  // null while no load runs
    std::unique_ptr<ProcessingState> _state;
    base::TaskHandle _routine;
};

}  // namespace tidecrown
