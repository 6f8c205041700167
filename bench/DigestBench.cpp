// Digest throughput on 16 KiB buffers: each engine and OpenSSL's EVP digest of the same
// algorithm in the same run, followed by a table of the ratios. Run it with
// OPENSSL_ia32cap=0:0 in the environment to compare against OpenSSL's generic code paths.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "digest/HashEngines.h"

namespace {

using keyloom::IDigestPtr;
using keyloom::THashBytes;

constexpr std::size_t kBufferBytes = 16 * 1024;

using keyloom::THashEngineInfo;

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
  for (std::size_t i = 0; i < buffer.size(); ++i)
    buffer[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return buffer;
}

void Ours(benchmark::State& state, const THashEngineInfo* algorithm) {
  const THashBytes buffer = Buffer();
  const IDigestPtr engine = algorithm->Create();
  for (auto _ : state) {
    auto result = engine->DigestOfBytes(buffer);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferBytes));
}

void OpenSsl(benchmark::State& state, const THashEngineInfo* algorithm) {
  const THashBytes buffer = Buffer();
  EVP_MD* md = EVP_MD_fetch(nullptr, std::string(algorithm->StandardName).c_str(), nullptr);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  for (auto _ : state) {
    EVP_DigestInit_ex(context, md, nullptr);
    EVP_DigestUpdate(context, buffer.data(), buffer.size());
    EVP_DigestFinal_ex(context, out, &length);
    benchmark::DoNotOptimize(out);
  }
  EVP_MD_CTX_free(context);
  EVP_MD_free(md);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferBytes));
}

// Prints the usual console lines and remembers each run's throughput for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With --benchmark_repetitions the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end()) continue;
      const std::string name = median ? run.run_name.str() : run.benchmark_name();
      if (median || medians.count(name) == 0) rates[name] = it->second.value;
      if (median) medians.insert(name);
    }
  }
  std::map<std::string, double> rates;
  std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<const THashEngineInfo*> algorithms = Algorithms();
  for (const THashEngineInfo* algorithm : algorithms) {
    const std::string name(algorithm->StandardName);
    benchmark::RegisterBenchmark(("Keyloom/" + name).c_str(), Ours, algorithm);
    benchmark::RegisterBenchmark(("OpenSSL/" + name).c_str(), OpenSsl, algorithm);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const char* caps = std::getenv("OPENSSL_ia32cap");
  std::printf("\nOPENSSL_ia32cap=%s\n", caps != nullptr ? caps : "(not set)");
  std::printf("%-10s %14s %14s %8s\n", "Algorithm", "Keyloom MB/s", "OpenSSL MB/s", "Ratio");
  for (const THashEngineInfo* algorithm : algorithms) {
    const std::string name(algorithm->StandardName);
    const auto ours = reporter.rates.find("Keyloom/" + name);
    const auto theirs = reporter.rates.find("OpenSSL/" + name);
    if (ours == reporter.rates.end() || theirs == reporter.rates.end()) continue;
    std::printf("%-10s %14.1f %14.1f %8.3f\n", name.c_str(), ours->second / 1e6,
                theirs->second / 1e6, ours->second / theirs->second);
  }
  benchmark::Shutdown();
  return 0;
}
