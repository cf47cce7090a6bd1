// The APK's assets through the asset manager of the activity. The Java AssetManager is held by
// a global reference for as long as the native one is used.
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/AndroidSystem.h"

namespace engine::android {

namespace {

// Serves reads and existence checks from the package through the native asset manager, opening and
// closing an asset within each call. The native manager depends on its Java object staying alive,
// so the opener owns a global reference, made in openAssets and deleted in the destructor. It
// keeps the JavaVM because a JNIEnv is valid only on its own thread.
class ApkAssets final : public AssetOpener {
public:
    ApkAssets(JavaVM* vm, jobject javaManager, AAssetManager* manager)
        : vm_(vm), javaManager_(javaManager), manager_(manager) {}

    ~ApkAssets() override {
        JNIEnv* env = nullptr;
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
            env->DeleteGlobalRef(javaManager_);
        }
    }

    // A copy would delete the same global reference twice.
    ApkAssets(const ApkAssets&) = delete;
    ApkAssets& operator=(const ApkAssets&) = delete;

    // Reads at most limit bytes; a longer asset comes back cut to that length, not as a failure.
    std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const override {
        AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_STREAMING);
        if (!asset) return std::nullopt;
        std::vector<unsigned char> bytes;
        unsigned char chunk[16384];
        bool failed = false;
        while (bytes.size() < limit) {
            // With a limit of 20000 the first request is 16384 bytes and, if filled, the next is
            // 3616.
            const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
            const int got = AAsset_read(asset, chunk, want);
            // Negative means a read error, zero the end of the asset; both leave the loop so the
            // asset is closed before returning.
            if (got < 0) failed = true;
            if (got <= 0) break;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        AAsset_close(asset);
        if (failed) return std::nullopt;
        return bytes;
    }

    bool exists(const std::string& name) const override {
        AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_UNKNOWN);
        if (!asset) return false;
        AAsset_close(asset);
        return true;
    }

    const std::string& describe() const override { return description_; }

private:
    JavaVM* vm_;
    jobject javaManager_;
    AAssetManager* manager_;
    std::string description_ = "the APK's assets";
};

}  // namespace

std::unique_ptr<AssetOpener> openAssets(JNIEnv* env, jobject assets) {
    JavaVM* vm = nullptr;
    if (!assets || env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    AAssetManager* manager = AAssetManager_fromJava(env, assets);
    if (!manager) return nullptr;
    // Taken last, so the earlier returns have no reference to release.
    jobject held = env->NewGlobalRef(assets);
    if (!held) return nullptr;
    return std::make_unique<ApkAssets>(vm, held, manager);
}

}  // namespace engine::android
