// render PLUGIN IN.wav OUT.wav: an audio file through the effect, written as
// 32-bit float WAV at the rate given (the input's by default).
#include <sndfile.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ChannelBuffers.h"
#include "CommandSupport.h"
#include "CommandTable.h"

namespace {

const char kUsage[] =
    "PLUGIN IN.wav OUT.wav [--rate R] [--block B] [--param I=V]... [--chunk FILE] [--tempo BPM]";

// An empty file counts as success and leaves bytes empty; false means that the file could not be
// opened or that the stream broke while reading.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Owns one libsndfile handle, so every early return in runRender closes it. A copy would close the
// same handle twice, so pass it by reference.
class SoundFile {
 public:
  ~SoundFile() {
    if (file) sf_close(file);
  }
  SNDFILE* file = nullptr;
  SF_INFO info = {};
};

int runRender(const std::vector<std::string>& args) {
  CommandArguments arguments;
  std::string error;
  if (!arguments.parse(args, {"--rate", "--block", "--param", "--chunk", "--tempo"}, error)) return fail(error);
  if (arguments.positional().size() != 3) return usageError("render", kUsage);
  const std::string& pluginPath = arguments.positional()[0];
  const std::string& inPath = arguments.positional()[1];
  const std::string& outPath = arguments.positional()[2];

  // Block, tempo, parameter and chunk options are checked before any audio file is opened or the
  // effect is loaded, so a typing mistake leaves no output file behind.
  long block = 512;
  if (arguments.has("--block") && (!parseInteger(arguments.value("--block"), block) || block < 1 ||
                                   block > kMaxBlockSize))
    return fail("block size must be a whole number from 1 to " + std::to_string(kMaxBlockSize));
  double tempo = 120.0;
  if (arguments.has("--tempo") && (!parseNumber(arguments.value("--tempo"), tempo) || tempo <= 0))
    return fail("tempo must be a number above 0");
  std::vector<ParameterSetting> settings;
  if (!parseParameterSettings(arguments, settings, error)) return fail(error);
  std::vector<uint8_t> chunk;
  if (arguments.has("--chunk") && !readFile(arguments.value("--chunk"), chunk))
    return fail("cannot read chunk file " + arguments.value("--chunk"));

  SoundFile in;
  in.file = sf_open(inPath.c_str(), SFM_READ, &in.info);
  // No handle exists after a failed open, so the null argument asks libsndfile for the error of
  // that last open.
  if (!in.file) return fail("cannot read audio file " + inPath + ": " + sf_strerror(nullptr));
  if (in.info.channels < 1 || in.info.channels > 2)
    return fail(inPath + " has " + std::to_string(in.info.channels) + " channels; mono or stereo only");
  // The rate is settled only now because its default comes from the input's header.
  double rate = in.info.samplerate;
  if (arguments.has("--rate") && (!parseNumber(arguments.value("--rate"), rate) || rate < 1000 || rate > 768000))
    return fail("rate must be a number of hertz from 1000 to 768000");

  VstHost host;
  std::string loadError;
  if (!host.load(pluginPath, loadError)) return fail(loadError);
  // Indexes can be checked only against a loaded effect, and doing it before open() means a bad
  // one ends the command before effOpen is sent.
  if (!checkParameterIndexes(host, settings, loadError)) return fail(loadError);
  host.open();
  host.setSampleRate(rate);
  host.setBlockSize((VstInt32)block);
  host.setTempo(tempo);
  // The chunk goes in before the single parameters, because restoring state may overwrite them;
  // this way --param wins over --chunk. An empty chunk file is skipped.
  if (!chunk.empty() && !host.setChunk(chunk)) return fail("the effect refused the chunk");
  for (const ParameterSetting& s : settings) host.setParameter((VstInt32)s.index, (float)s.value);
  host.resume();

  AEffect* e = host.getEffect();
  if (e->numOutputs < 1) return fail(fileName(pluginPath) + " has no outputs to render");
  SoundFile out;
  // The header holds whole hertz, so a rate of 44100.5 is written as 44100 while the effect is
  // told the fraction too.
  out.info.samplerate = (int)rate;
  out.info.channels = e->numOutputs;
  out.info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  out.file = sf_open(outPath.c_str(), SFM_WRITE, &out.info);
  if (!out.file) return fail("cannot write audio file " + outPath + ": " + sf_strerror(nullptr));

  const int fileChannels = in.info.channels;
  // One buffer serves both reading and writing, so it is sized for the wider side: mono in, two
  // outputs and blocks of 512 need 1024 floats.
  std::vector<float> interleaved((size_t)block * (fileChannels > e->numOutputs ? fileChannels : e->numOutputs));
  ChannelBuffers inputs(e->numInputs, (int)block), outputs(e->numOutputs, (int)block);
  sf_count_t total = 0;
  for (;;) {
    // The last block may be short: 1000 frames in blocks of 512 arrive as 512, then 488, then 0,
    // which ends the loop.
    sf_count_t frames = sf_readf_float(in.file, interleaved.data(), block);
    if (frames <= 0) break;
    // A mono file feeds every input; a stereo one feeds left and right in turn.
    for (int c = 0; c < inputs.channels(); ++c) {
      // With a stereo file and three inputs, the sources are left, right, left.
      int source = fileChannels == 1 ? 0 : c % 2;
      for (sf_count_t i = 0; i < frames; ++i) inputs.channel(c)[i] = interleaved[i * fileChannels + source];
    }
    outputs.clear();
    host.process(inputs.data(), outputs.data(), (VstInt32)frames);
    // The input was already copied out to the channel buffers, so the interleaved buffer can be
    // overwritten with the output.
    for (int c = 0; c < outputs.channels(); ++c)
      for (sf_count_t i = 0; i < frames; ++i) interleaved[i * outputs.channels() + c] = outputs.channel(c)[i];
    if (sf_writef_float(out.file, interleaved.data(), frames) != frames)
      return fail("cannot write audio file " + outPath + ": " + sf_strerror(out.file));
    total += frames;
  }
  // A read returns 0 both at the end of the file and on an error, so the loop's end alone does not
  // prove that the whole input was rendered.
  if (sf_error(in.file) != SF_ERR_NO_ERROR) return fail("cannot read audio file " + inPath + ": " + sf_strerror(in.file));
  std::printf("%s: %lld frames, %d in, %d out, %.0f Hz\n", fileName(outPath).c_str(), (long long)total,
              fileChannels, e->numOutputs, rate);
  return 0;
}

}  // namespace

TARNWELL_HOST_COMMAND(render, "render", kUsage, runRender);
