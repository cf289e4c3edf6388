// The effects of an element's image. Colours have their alpha multiplied in, so white is vec3(color.a).
vec4 Shade() {
    vec4 color = Sample();
#if defined(_GRAYSCALE) || defined(_DISABLED)
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#ifdef _CONTRAST
    color.rgb = clamp((color.rgb - 0.5 * color.a) * 1.5 + 0.5 * color.a, 0.0, color.a);
#endif
#ifdef _HIGHLIGHT
    color.rgb = mix(color.rgb, vec3(color.a), 0.35);
#endif
#ifdef _DARKEN
    color.rgb *= 0.5;
#endif
#ifdef _DISABLED
    color *= 0.6;
#endif
    return color;
}
