/*
 * The headless host's devices are chosen here: recorded or silent audio, and a software renderer
 * for offscreen drawing.
 */
#include "platform/runtime/backend.h"

#include "platform/audio/null_audio_device.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {

std::unique_ptr<AudioDevice> HeadlessBackend::OpenAudio(Mixer& mixer) {
    // The recorder is looked up at this moment, so RecordAudioTo has to be called before the
    // device is opened.
    if (audioRecorder) return std::make_unique<RecordingAudioDevice>(mixer, *audioRecorder);
    return std::make_unique<NullAudioDevice>(mixer, "headless");
}

std::unique_ptr<Renderer> HeadlessBackend::CreateOffscreenRenderer(int width, int height,
                                                                   std::string& error) {
    return SoftwareRenderer::Create(width, height, error);
}

}  // namespace chainfall::platform
