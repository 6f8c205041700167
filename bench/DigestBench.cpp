// Digest throughput on 16 KiB buffers, each engine path next to OpenSSL's EVP digest of the
// same algorithm. Every iteration times one digest of ours and then one of OpenSSL's on the
// same buffer, and the ratio is the median of those pairs: on a shared machine both halves
// of a pair see the same load, so the ratio stays steady when the raw rates do not.
//
// One run gives two ratios per algorithm. The run itself compares each path with OpenSSL as
// the environment leaves it (its fastest code for this processor unless OPENSSL_ia32cap says
// otherwise); a second run of this program, started with OPENSSL_ia32cap=0:0 before libcrypto
// initialises, compares the portable paths with OpenSSL's generic code.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "digest/HashEngines.h"

namespace {

using keyloom::IDigestPtr;
using keyloom::THashBytes;
using keyloom::THashEngineInfo;

constexpr std::size_t kBufferBytes = 16 * 1024;
constexpr const char* kChildFlag = "--keyloom_portable_child";
constexpr const char* kChildLine = "KEYLOOM_PORTABLE";

// The engines that OpenSSL has a counterpart for; it knows them by their standard names.
std::vector<const THashEngineInfo*> Algorithms() {
  std::vector<const THashEngineInfo*> list;
  for (const THashEngineInfo& engine : keyloom::HashEngines) {
    EVP_MD* md = EVP_MD_fetch(nullptr, std::string(engine.StandardName).c_str(), nullptr);
    if (md != nullptr) list.push_back(&engine);
    EVP_MD_free(md);
  }
  return list;
}

THashBytes Buffer() {
  THashBytes buffer(kBufferBytes);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    buffer[i] = static_cast<std::uint8_t>(i * 131 + 7);
  }
  return buffer;
}

double Seconds(std::chrono::steady_clock::time_point from,
               std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void Paired(benchmark::State& state, const THashEngineInfo* algorithm, std::size_t path) {
  const THashBytes buffer = Buffer();
  const IDigestPtr engine = algorithm->CreateOnPath(path);
  EVP_MD* md = EVP_MD_fetch(nullptr, std::string(algorithm->StandardName).c_str(), nullptr);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::vector<double> ratios;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto result = engine->DigestOfBytes(buffer);
    benchmark::DoNotOptimize(result);
    const auto middle = std::chrono::steady_clock::now();
    EVP_DigestInit_ex(context, md, nullptr);
    EVP_DigestUpdate(context, buffer.data(), buffer.size());
    EVP_DigestFinal_ex(context, out, &length);
    benchmark::DoNotOptimize(out);
    const auto end = std::chrono::steady_clock::now();
    ours += Seconds(start, middle);
    theirs += Seconds(middle, end);
    ratios.push_back(Seconds(middle, end) / Seconds(start, middle));
  }
  EVP_MD_CTX_free(context);
  EVP_MD_free(md);
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  const double bytes = static_cast<double>(state.iterations()) * kBufferBytes;
  state.counters["Keyloom_MBps"] = bytes / ours / 1e6;
  state.counters["OpenSSL_MBps"] = bytes / theirs / 1e6;
  state.counters["ratio"] = ratios[ratios.size() / 2];
}

struct Figures {
  double ours = 0, theirs = 0, ratio = 0;
};

// Remembers each benchmark's counters; with --benchmark_repetitions the median stands for it.
class FigureCollector {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type != Run::RT_Iteration && !median) return;
    const std::string name = run.run_name.str();
    if (!median && medians_.count(name) != 0) return;
    if (median) medians_.insert({name, true});
    Figures& f = figures[name];
    f.ours = run.counters.at("Keyloom_MBps").value;
    f.theirs = run.counters.at("OpenSSL_MBps").value;
    f.ratio = run.counters.at("ratio").value;
  }
  std::map<std::string, Figures> figures;

 private:
  std::map<std::string, bool> medians_;
};

class ConsoleCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) collector.Add(run);
  }
  FigureCollector collector;
};

// The child run prints only its figures, one line each, for the parent to read.
class ChildReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) collector.Add(run);
  }
  void Finalize() override {
    for (const auto& [name, f] : collector.figures) {
      std::printf("%s %s %f %f %f\n", kChildLine, name.c_str(), f.ours, f.theirs, f.ratio);
    }
  }
  FigureCollector collector;
};

std::string BenchmarkName(const THashEngineInfo* algorithm, std::size_t path) {
  return std::string(algorithm->StandardName) + "/" + std::string(algorithm->Paths[path].Name);
}

// Runs this program again with OpenSSL's processor-specific code switched off and the same
// benchmark options, for the portable paths only, and reads back its figures.
std::map<std::string, Figures> RunPortableChild(int argc, char** argv) {
  std::string command = "OPENSSL_ia32cap=0:0 '";
  command += std::filesystem::read_symlink("/proc/self/exe").string();
  command += "' ";
  command += kChildFlag;
  command += " '--benchmark_filter=/portable$'";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) continue;
    command += " '";
    command += argv[i];
    command += "'";
  }
  std::map<std::string, Figures> figures;
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return figures;
  char line[512];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    char name[256];
    Figures f;
    if (std::sscanf(line, "KEYLOOM_PORTABLE %255s %lf %lf %lf", name, &f.ours, &f.theirs,
                    &f.ratio) == 4) {
      figures[name] = f;
    }
  }
  pclose(child);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const bool child = argc > 1 && std::strcmp(argv[1], kChildFlag) == 0;
  if (child) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  const std::vector<const THashEngineInfo*> algorithms = Algorithms();
  for (const THashEngineInfo* algorithm : algorithms) {
    for (std::size_t path = 0; path < algorithm->Paths.size(); ++path) {
      if (!algorithm->Paths[path].Supported()) continue;
      benchmark::RegisterBenchmark(BenchmarkName(algorithm, path).c_str(), Paired, algorithm, path);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (child) {
    ChildReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
  }
  ConsoleCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::map<std::string, Figures> portable = RunPortableChild(argc, argv);

  const char* caps = std::getenv("OPENSSL_ia32cap");
  std::printf("\nOpenSSL as run: OPENSSL_ia32cap=%s; portable column: OPENSSL_ia32cap=0:0\n",
              caps != nullptr ? caps : "(not set)");
  std::printf("%-9s | %9s %9s %7s | %-14s %9s %9s %7s\n", "Algorithm", "portable", "OpenSSL",
              "ratio", "fastest", "MB/s", "OpenSSL", "ratio");
  for (const THashEngineInfo* algorithm : algorithms) {
    const std::string name(algorithm->StandardName);
    const auto generic = portable.find(BenchmarkName(algorithm, 0));
    const std::size_t fastest = keyloom::digest_detail::FastestPath(algorithm->Paths);
    const auto best = reporter.collector.figures.find(BenchmarkName(algorithm, fastest));
    if (generic == portable.end() || best == reporter.collector.figures.end()) continue;
    std::printf("%-9s | %9.1f %9.1f %7.3f | %-14s %9.1f %9.1f %7.3f\n", name.c_str(),
                generic->second.ours, generic->second.theirs, generic->second.ratio,
                std::string(algorithm->Paths[fastest].Name).c_str(), best->second.ours,
                best->second.theirs, best->second.ratio);
  }
  benchmark::Shutdown();
  return 0;
}
