/*
 * Takes each table's text from the cache or the server, has it parsed on a worker thread, collects
 * the result under a mutex and lets a coroutine hand it to the table. A non-null `_remoteProvider`
 * marks a running load; `StopLoading` clears it, and later steps check it before they go on. The
 * load succeeds when as many tables are filled as there are sources. It fails at the first error
 * that a fresh download cannot make good.
 */
#include "model/network/design_loading/download_design_data_state.h"

#include <any>
#include <mutex>
#include <optional>

#include "base/log.h"
#include "model/designdata/design_data.h"
#include "model/designdata/design_data_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/design_data_version_manager.h"
#include "model/network/design_loading/local_design_data_provider.h"
#include "model/network/design_loading/remote_design_data_providers.h"
#include "model/network/design_loading/serial_worker.h"
#include "model/network/local_config.h"

namespace tidecrown {

namespace {

constexpr const char* VERSIONS_FILE = "versions.json";

base::Ref<BaseDesignDataProvider> MakeRemoteProvider() {
    const ServerConfiguration* server = LocalConfig::GetCurrentServerConfiguration();
    // `IsLocalVersionOutdated` tests the same condition, so the two must change together. Without
    // a server configuration the web server is used.
    if (server && server->LoadGameDesignDataFromAmazon) {
        return base::Make<AmazonDesignDataProvider>(server->amazonBucketName);
    }
    return base::Make<WebDesignDataProvider>();
}

/// The message of what `step` throws, if it does.
template <class Step>
std::optional<std::string> FailureOf(Step step) {
    try {
        step();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

/// One text on its way through the worker.
struct DownloadDesignDataState::ParsedSource {
    // Points into `_sources`, which is const and outlives the worker.
    const DesignDataSource* source = nullptr;
    std::string text;
    // Decides what a failure means: a bad cached text is downloaded instead, a bad downloaded one
    // ends the load.
    bool cached = false;
    // Made by the table's own reader and consumed by its `Init`, so this class need not know the
    // type.
    std::any object;
    std::optional<std::string> failure;
};

/// What one load has done so far.
struct DownloadDesignDataState::ProcessingState {
    // Touched by the main thread only, hence outside the mutex.
    size_t appliedCount = 0;
    std::mutex mutex;
    std::vector<ParsedSource> parsed;  // the only thing that the worker shares
    SerialWorker parser;               // last, so that it is joined first
};

// Members are built in the order of their declaration, so `_files` and `_versions` must stay
// declared before `_localProvider`, which takes both. `_state` exists from the start because
// `Progress` and `StopLoading` use it without a check.
DownloadDesignDataState::DownloadDesignDataState()
    : _sources(DesignDataSources()),
      _files(base::Make<DesignDataFileSystem>()),
      _versions(base::Make<DesignDataVersionManager>()),
      _localProvider(base::Make<LocalDesignDataProvider>(_files, _versions)),
      _state(std::make_unique<ProcessingState>()) {}

DownloadDesignDataState::~DownloadDesignDataState() {
    StopLoading();
}

void DownloadDesignDataState::Enter() {
    StartLoading();
    Flow().ChangeState(GameFlowState::WARMUP_SHADERS);
}

float DownloadDesignDataState::Progress() const {
    // With 30 sources, 12 filled tables give 0.4. The versions file does not count.
    return static_cast<float>(_state->appliedCount) / static_cast<float>(_sources.size());
}

void DownloadDesignDataState::StartLoading() {
    base::Log::Info("Downloading design data from server");
    // The old worker must be joined before its state is replaced, because its jobs hold a
    // reference to that state. The new state also discards results that were parsed but not yet
    // applied.
    StopLoading();
    _state = std::make_unique<ProcessingState>();
    Design().Reset();
    Flow().applicationQuitEvent.RemoveAll(this);
    Flow().applicationQuitEvent.Add(this, &DownloadDesignDataState::StopLoading);

    std::vector<std::string> fileNames;
    std::ranges::transform(_sources, std::back_inserter(fileNames), &DesignDataSource::Path);
    _files->Init();
    // Must come before the request below, whose answer compares the server's signatures with those
    // read here.
    _localProvider->LoadLocalData(fileNames);

    _routine = CoroutineManager::Instance().StartCoroutine(UpdateRoutine(this));
    // The member is set before the request because an answer may arrive inside the call. The local
    // ref keeps the provider alive if that answer is an error and `StopLoading` drops the member.
    const base::Ref<BaseDesignDataProvider> remote = _remoteProvider = MakeRemoteProvider();
    remote->GetDesignData(VERSIONS_FILE, base::Bind(this, &DownloadDesignDataState::OnVersionsFileWasLoaded),
                          base::Bind(this, &DownloadDesignDataState::OnDownloadError));
}

void DownloadDesignDataState::StopLoading() {
    _routine.Stop();
    // Blocks until the text being parsed, if there is one, is finished; waiting texts are dropped.
    _state->parser.Stop();
    // The exchange leaves null behind, so a repeated call finds nothing more to do.
    if (const base::Ref<BaseDesignDataProvider> remote = std::exchange(_remoteProvider, nullptr)) {
        remote->MarkDestroyed();
    }
}

void DownloadDesignDataState::OnVersionsFileWasLoaded(const std::string& fileName, const std::string& text) {
    if (const auto failure = FailureOf([&] { _versions->SetRemoteVersions(text); })) {
        OnError(fmt::format("{}: {}", fileName, *failure));
        return;
    }
    for (const DesignDataSource& source : _sources) {
        if (_versions->IsLocalVersionOutdated(source.Path, *_localProvider)) {
            Download(source);
        } else {
            LoadFromCache(source);
        }
    }
}

void DownloadDesignDataState::LoadFromCache(const DesignDataSource& source) {
    // The lambdas may capture by reference only because this provider answers before the call
    // returns.
    _localProvider->GetDesignData(
        source.Path, [&](const std::string&, const std::string& text) { OnDesignDataWasLoaded(source, text, true); },
        [&](const std::string&, const std::string&) { Download(source); });
}

void DownloadDesignDataState::Download(const DesignDataSource& source) {
    if (!_remoteProvider) {
        return;  // an earlier download failed at once
    }
    // `Apply` saves the text much later, under the signature noted here.
    _versions->UpdateLocalVersion(source.Path);
    // `source` refers to an element of `_sources`, not to something local to this call, so it is
    // still valid when the answer comes.
    _remoteProvider->GetDesignData(source.Path, Guarded([this, &source](const std::string&, const std::string& text) {
                                       OnDesignDataWasLoaded(source, text, false);
                                   }),
                                   base::Bind(this, &DownloadDesignDataState::OnDownloadError));
}

void DownloadDesignDataState::OnDesignDataWasLoaded(const DesignDataSource& source, const std::string& text,
                                                    bool cached) {
    ParsedSource job;
    job.source = &source;
    job.text = text;
    job.cached = cached;
    // The reader is fetched on the main thread, so the job itself does not reach into the table.
    // `state` stays valid because the worker is joined before its state is destroyed.
    _state->parser.Post([&state = *_state, read = source.Data->GetSourceType(), job = std::move(job)]() mutable {
        // The error travels with the job, since a worker's job must not throw. Parsing is done
        // before the lock is taken, so the main thread never waits for it there.
        job.failure = FailureOf([&] { job.object = read(job.text); });
        const std::scoped_lock lock(state.mutex);
        state.parsed.push_back(std::move(job));
    });
    base::Log::Info("{} design data was loaded {}", source.Path, cached ? "locally" : "remotely");
}

base::Task DownloadDesignDataState::UpdateRoutine(base::Weak<DownloadDesignDataState> state) {
    // The weak reference lets the state be destroyed while the routine sleeps; the loop then ends.
    while (state) {
        state->ApplyParsedSources();
        co_await base::Shortly();  // what the worker reads while a frame is drawn is taken before it ends
    }
}

void DownloadDesignDataState::ApplyParsedSources() {
    std::vector<ParsedSource> ready;
    {
        const std::scoped_lock lock(_state->mutex);
        // Swapping keeps the lock short: the worker can deliver more results while the tables are
        // being filled.
        ready.swap(_state->parsed);
    }
    for (ParsedSource& parsed : ready) {
        // Checked for each result, because a failure in `Apply` stops the load and the rest must
        // then be dropped.
        if (_remoteProvider) {
            Apply(parsed);
        }
    }
    // A damaged cached text is not counted until its download has been applied, so each source
    // counts once.
    if (_state->appliedCount == _sources.size()) {
        OnLoadingComplete();
    }
}

void DownloadDesignDataState::Apply(ParsedSource& parsed) {
    const DesignDataSource& source = *parsed.source;
    if (!parsed.failure) {
        // A table may also refuse an object that parsed well, and that is handled like a parsing
        // error.
        parsed.failure = FailureOf([&] { source.Data->Init(std::move(parsed.object)); });
    }
    if (!parsed.failure) {
        // Only now, so that the cache never holds a text that its table refuses.
        if (!parsed.cached) {
            _localProvider->SaveFile(source.Path, parsed.text);
        }
        ++_state->appliedCount;
    } else if (parsed.cached) {
        base::Log::Info("The cached {} is damaged: {}", source.Path, *parsed.failure);
        // This cannot go round in circles: the new text arrives with `cached` false, so a second
        // failure ends the load.
        Download(source);
    } else {
        OnError(fmt::format("{} ({}): {}", source.Name, source.Path, *parsed.failure));
    }
}

void DownloadDesignDataState::OnLoadingComplete() {
    Design().allFilesLoaded = true;
    // Writes still queued are unaffected, since they carry their own text and version and
    // `StopLoading` ends only the parser.
    _localProvider->ClearLocalData();
    _versions->ClearLocalVersion();
    StopLoading();
}

void DownloadDesignDataState::OnDownloadError(const std::string& /*fileName*/, const std::string& error) {
    OnError(error);
}

void DownloadDesignDataState::OnError(const std::string& error) {
    // Nothing here undoes the tables that were filled before the error.
    Design().hasFileLoadError = true;
    StopLoading();
    base::Log::Warning(error);
}

}  // namespace tidecrown
