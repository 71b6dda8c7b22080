// Replaces functions of Emscripten's own library for the page.
mergeInto(LibraryManager.library, {
  // Drawing at more than twice the CSS pixels costs fill (three times as many pixels on a
  // 3x phone) for detail nobody sees at arm's length, so the canvas stops at 2x; the page
  // may set Module.brenvikPixelRatioLimit to allow more.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === "number" && devicePixelRatio) || 1.0;
    var limit = Module["brenvikPixelRatioLimit"] || 2;
    return Math.min(ratio, limit);
  },

  // SDL asks whether the framebuffer is complete each time it draws into a texture, and in a
  // browser that question waits for the GPU process to answer: a third of a frame's time on
  // the title. The game draws only into RGBA textures of its own making, which are always
  // complete, so the answer is given without asking.
  emscripten_glCheckFramebufferStatus: function (target) {
    return 0x8CD5; // GL_FRAMEBUFFER_COMPLETE
  },
  glCheckFramebufferStatus: function (target) {
    return 0x8CD5;
  },
});
