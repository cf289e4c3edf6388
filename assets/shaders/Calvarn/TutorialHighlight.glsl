// Draws a screen-sized veil with a window cut out of it. The veil's texture coordinates are of no use for
// finding the window, so the screen position comes from the world's, which on a canvas is pixels.
uniform vec4 _PositionAndSize;  // the window's centre from -1 to 1, then its size as shares of the screen
uniform float _AspectRatio;
uniform float _ScreenHeight;    // pixels
uniform sampler2D _MaskTex;     // opaque where the window is open
uniform vec4 _MaskRect;         // the mask's part of _MaskTex: its top left and its size, in texture coordinates

vec4 Shade() {
    vec2 onScreen = v_world.xy / (vec2(_AspectRatio, 1.0) * _ScreenHeight);
    vec2 inWindow = (onScreen - (_PositionAndSize.xy * 0.5 + 0.5)) / _PositionAndSize.zw + 0.5;
#ifdef _MASKED
    bool inside = all(greaterThan(inWindow, vec2(0.0))) && all(lessThan(inWindow, vec2(1.0)));
    float open = inside ? texture(_MaskTex, _MaskRect.xy + vec2(inWindow.x, 1.0 - inWindow.y) * _MaskRect.zw).a : 0.0;
#else
    // Without a mask the window is the element's rectangle, fading out over a hundredth of the screen.
    vec2 beyond = max(abs(inWindow - 0.5) - 0.5, 0.0) * _PositionAndSize.zw * vec2(_AspectRatio, 1.0);
    float open = 1.0 - smoothstep(0.004, 0.014, length(beyond));
#endif
    return Sample() * (1.0 - open);
}
